#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

namespace zelvora {

// 64-bit hashes, each with a 32-bit value, in one open table of 12 bytes a slot: what a job keeps
// per slip to tell its payees apart, where a QHash spends a node and its bookkeeping on each. A
// table told how many it will hold never grows past a quarter more slots than that.
class HashTable {
  public:
    // Room for count hashes without growing.
    void Reserve(qsizetype count);
    // The value kept for hash, if any.
    std::optional<quint32> Find(quint64 hash) const;
    // Keeps value for hash unless it has one; returns the one it had.
    std::optional<quint32> FindOrInsert(quint64 hash, quint32 value);
    // Keeps value for hash, in place of any it had.
    void Assign(quint64 hash, quint32 value);
    // Forgets every hash, keeping the room.
    void Clear();
    qsizetype size() const { return size_; }

  private:
    // The slot of hash and of every other hash whose first 32 bits are the same: the table is
    // filled in order of the hashes, so that a neighbour's is close by.
    size_t Home(quint64 hash) const;
    // The slot holding hash, or the free one where it goes.
    size_t SlotOf(quint64 hash) const;
    void Rebuild(size_t capacity);

    // 0 marks a free slot; the hash 0 is kept apart.
    std::vector<quint64> hashes_;
    std::vector<quint32> values_;
    std::optional<quint32> zero_;
    qsizetype size_ = 0;
};

}  // namespace zelvora
