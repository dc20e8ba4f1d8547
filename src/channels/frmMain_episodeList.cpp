// The episode list's own painting (thumbnail, play symbol, the row under the pointer in
// grey) and its clicks: a click shows the episode in the channel pane, one in the play
// column plays it.
#include "mainwindow/frmMain.h"

#include "core/ResourceItems.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/ListBox.h"
#include "platform/Text.h"
#include "playback/PlayerChoice.h"
#include "playback/modTV_playback.h"

#include <QCursor>
#include <QPainter>
#include <QTextOption>

namespace {

const QColor kHoverGround(211, 211, 211);
const QColor kGround(255, 255, 255);

bool isEpisodeRow(const fw::ListBox* list, int row) {
    return row >= 0 && row < list->ListCount() &&
           !fw::equals(list->Cell(row, 0), modLanguages::getCaption(QStringLiteral("MSG_EPISODES02")));
}

// The cell filled with the ground, the picture centred on it (shrunk to the cell when
// it is larger, so a thumbnail never runs into the next row).
void drawPicture(QPainter& g, const QSize& cell, const QColor& ground, const QImage& picture) {
    g.fillRect(QRect(QPoint(0, 0), cell), ground);
    if (picture.isNull()) return;
    QSize size = picture.size();
    if (size.width() > cell.width() || size.height() > cell.height())
        size = size.scaled(cell, Qt::KeepAspectRatio);
    const int x = int((cell.width() - size.width()) / 2.0);
    const int y = int((cell.height() - size.height()) / 2.0);
    g.drawImage(QRect(QPoint(x, y), size), picture);
}

} // namespace

bool frmMain::lstCamShows_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column) {
    // The row and cell under the pointer, worked out anew at every paint.
    const QPoint pointer = lstCamShows->mapFromGlobal(QCursor::pos());
    const int hoverRow = lstCamShows->RowFromXY(pointer.x(), pointer.y());
    const int hoverColumn = lstCamShows->ColumnFromXY(pointer.x(), pointer.y());
    const QColor ground = row == hoverRow ? kHoverGround : kGround;
    if (!isEpisodeRow(lstCamShows, row)) return true;

    if (column == 0) {
        const qint32 k = modUsefulFunctions::cInt(lstCamShows->RowTag(row).toString());
        if (objCurrentFeed && k >= 0 && k < objCurrentFeed->Images.size() &&
            !objCurrentFeed->Images.at(k).isNull())
            drawPicture(g, cell, ground, objCurrentFeed->Images.at(k));
    } else if (column == 1) {
        const ResourceItems::Picture play =
            row == hoverRow && column == hoverColumn ? v_1_0707active() : v_1_07072();
        drawPicture(g, cell, ground, play ? *play : QImage());
    } else {
        g.fillRect(QRect(QPoint(0, 0), cell), ground);
    }
    return true;
}

bool frmMain::lstCamShows_CellTextPaint(QPainter& g, const QSize& cell, int row, int column, int x, int) {
    g.setPen(QColor(0, 0, 0));
    if (column != 0 || isEpisodeRow(lstCamShows, row)) return false;
    // The pane's own message (a long one in some languages) wraps inside its cell, which
    // is as tall as a thumbnail, instead of ending in "…"; what does not fit is cut at
    // the cell's foot.
    const QRectF room(x, 0, qMax(0, cell.width() - 2 * x), cell.height());
    const QString text = lstCamShows->Cell(row, column);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QRectF needed = g.boundingRect(room, text, wrap);
    wrap.setAlignment(Qt::AlignLeft | (needed.height() <= room.height() ? Qt::AlignVCenter : Qt::AlignTop));
    g.drawText(room, text, wrap);
    return true;
}

bool frmMain::lstCamShows_CellClick(int row, int column, int, int) {
    lstCamShows->setListIndex(row);
    if (!isEpisodeRow(lstCamShows, row)) return false;
    const qint32 k = modUsefulFunctions::cInt(lstCamShows->RowTag(row).toString());
    const std::shared_ptr<clsFeed> feed = objCurrentFeed;
    // The current episode is the row's item (row numbers skip the unnamed items).
    if (feed) feed->CurrentIndex = k;

    if (column == 1) {
        // A copy is played: the feed keeps its page address for its next load.
        std::shared_ptr<clsFeed> request;
        if (bFavorite) {
            const auto cam = k >= 0 && k < aCams.size() ? aCams.at(k) : nullptr;
            const auto stored = cam ? cam->Feeds.value(0) : nullptr;
            if (stored) request = std::make_shared<clsFeed>(*stored);
        } else if (feed && k >= 0 && k < feed->URLs.size()) {
            // The listed feed's own prefix and episode, built anew at every click.
            request = std::make_shared<clsFeed>(*feed);
            request->URL = feed->VideoURL + feed->URLs.at(k);
        }
        if (request && !request->URL.isEmpty()) {
            request->URL = playback::addressField(request->URL, playback::holdsEmbedCode(*request));
            lastPlayRequest = request;
            modTV::launchFeed(request);
        }
    }

    if (!bFavorite && feed && objCurrentCam && k >= 0 && k < feed->Names.size()) {
        toggleChannelFavorite(feed->Favorite);
        toggleChannelControls(true, objCurrentCam->Name, feed->Names.at(k), objCurrentCam->Favorite, true,
                              objCurrentCam->MyRating);
        toggleFeedControls(true, objCurrentCam->Description, feed->InputSearch, feed->InputCat,
                           feed->CatList, !lstSource->isHidden());
    }
    return false;
}
