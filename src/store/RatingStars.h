#pragma once
// The rating stars of the channel pane: five stars in a row, the first `myRating()`
// filled. A mouse press on a star reports that star's number with starPressed, also
// when the star was already chosen; the owner stores it and only then shows it
// (setMyRating), so the stars never show a rating that is not stored.
// Stars are the resource pictures v_1_05011 (filled) and v_1_0501BW (empty) when the
// Resources folder has them, else they are drawn.

#include <QWidget>

class RatingStars : public QWidget {
    Q_OBJECT
public:
    static constexpr int StarCount = 5;

    explicit RatingStars(QWidget* parent = nullptr);

    int myRating() const { return m_rating; }
    // Shows the rating (clamped to 0..5); does not report it.
    void setMyRating(int rating);

    // The star (1..5) at a point of the control, 0 outside every star.
    int starAt(const QPoint& pos) const;
    // The area of star n (1..5).
    QRect starRect(int n) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void starPressed(int stars);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int starSize() const;
    int m_rating = 0;
};
