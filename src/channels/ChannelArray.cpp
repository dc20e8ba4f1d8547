#include "channels/ChannelArray.h"

#include "store/clsVideo.h"

namespace channels {

ChannelArray::ChannelArray(std::shared_ptr<const ChannelTable> table, QList<Record> made) {
    if (!table) return;
    m_backing = std::make_shared<Backing>();
    m_backing->records.resize(size_t(table->size()));
    for (qsizetype i = 0; i < made.size() && i < table->size(); ++i) {
        m_backing->records[size_t(i)] = std::move(made[i]);
        ++m_backing->given;
    }
    m_backing->table = std::move(table);
}

const ChannelArray::Record& ChannelArray::at(qsizetype i) const {
    const qsizetype inTable = tableSize();
    if (i >= inTable) return m_tail.at(i - inTable);
    Record& r = m_backing->records[size_t(i)];
    if (!r) {
        r = m_backing->table->record(int(i));
        ++m_backing->made;
    }
    return r;
}

void ChannelArray::clear() {
    m_backing.reset();
    m_tail.clear();
    m_identity = nextIdentity();
}

void ChannelArray::swap(ChannelArray& other) noexcept {
    m_backing.swap(other.m_backing);
    m_tail.swap(other.m_tail);
    std::swap(m_identity, other.m_identity);
}

quint64 ChannelArray::nextIdentity() {
    static quint64 last = 0; // the window's thread only
    return ++last;
}

QList<ChannelArray::Record> ChannelArray::toList() const {
    QList<Record> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out.append(at(i));
    return out;
}

std::shared_ptr<const ChannelTable> ChannelArray::rowTable() const {
    if (m_backing && m_tail.isEmpty() && m_backing->made == 0) return m_backing->table;
    return ChannelTable::fromRecords(toList());
}

qsizetype ChannelArray::madeRecords() const {
    return (m_backing ? m_backing->given + m_backing->made : 0) + m_tail.size();
}

} // namespace channels
