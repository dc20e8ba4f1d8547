#pragma once
// A channel array of the main window (aCams, aCamsLoading): a list of shared channel
// records, read and changed as one. A load fills it from a ChannelTable: the record of
// an entry is made from the table the first time it is read and then kept, so that
// every later read (and every copy of the array) meets that same record. Records
// appended or given whole are kept as they are.

#include "channels/ChannelTable.h"

#include <QList>
#include <QtGlobal>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

struct clsVideo;

namespace channels {

class ChannelArray {
public:
    using Record = std::shared_ptr<clsVideo>;

    ChannelArray() = default;
    ChannelArray(std::initializer_list<Record> records) : m_tail(records) {}
    ChannelArray(const QList<Record>& records) : m_tail(records) {}
    // Which array this is: made anew for every new content (a load, a list given whole, an
    // emptying) and kept by its copies, so that a row made from one array is never read
    // through another.
    quint64 identity() const { return m_identity; }
    // The entries of a table; `made` holds the records already made for its first
    // entries (the home view makes its records whole).
    explicit ChannelArray(std::shared_ptr<const ChannelTable> table, QList<Record> made = {});

    qsizetype size() const { return tableSize() + m_tail.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }

    // The record of entry i (0 <= i < size()).
    const Record& at(qsizetype i) const;
    const Record& operator[](qsizetype i) const { return at(i); }
    // The record of entry i, or null when there is none.
    Record value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : Record(); }
    const Record& first() const { return at(0); }
    const Record& last() const { return at(size() - 1); }

    void append(Record record) { m_tail.append(std::move(record)); }
    void clear();
    void swap(ChannelArray& other) noexcept;
    // Every record, made where needed.
    QList<Record> toList() const;

    // The table whose entry i is entry i of this array, as the records stand: the
    // load's own table while no record of it has been read and nothing was appended,
    // otherwise one made from the records now.
    std::shared_ptr<const ChannelTable> rowTable() const;
    // How many records have been made (or given) so far.
    qsizetype madeRecords() const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = qsizetype;
        using pointer = const Record*;
        using reference = const Record&;
        const_iterator(const ChannelArray* a, qsizetype i) : m_a(a), m_i(i) {}
        reference operator*() const { return m_a->at(m_i); }
        pointer operator->() const { return &m_a->at(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const ChannelArray* m_a;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // The table's entries and the records made of them; shared by the copies of an
    // array, so that each entry has one record.
    struct Backing {
        std::shared_ptr<const ChannelTable> table;
        std::vector<Record> records;
        qsizetype given = 0; // records handed in whole, not made from the table
        qsizetype made = 0;  // records made from the table since
    };
    qsizetype tableSize() const { return m_backing ? qsizetype(m_backing->records.size()) : 0; }

    static quint64 nextIdentity();

    std::shared_ptr<Backing> m_backing;
    QList<Record> m_tail; // records appended after the table's
    quint64 m_identity = nextIdentity();
};

} // namespace channels
