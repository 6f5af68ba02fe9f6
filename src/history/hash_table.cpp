/*
 * Keeps hashes in two parallel arrays, searched from a hash's home slot onwards until the hash or
 * a free slot turns up. Look-ups and insertions share that search, and it ends only because growth
 * comes before the table can fill. The hash 0 bypasses the arrays, as 0 there means free, but it
 * counts in size_ too.
 */
#include "history/hash_table.h"

#include <algorithm>

namespace zelvora {

namespace {

// At most four slots in five are taken: a look-up then passes a few neighbours at most.
constexpr size_t kSlotsFor(size_t count) {
    // The 1 keeps a slot free even for small counts: 64 slots serve 51 hashes (51 + 12 + 1), while
    // a 52nd asks for 66.
    return count + count / 4 + 1;
}

constexpr size_t kFirstCapacity = 64;

}  // namespace

size_t HashTable::Home(quint64 hash) const {
    // The first 32 bits scaled to the table (of far fewer than 2^32 slots: a rows file holds
    // at most some millions): no division, and hashes keep their order.
    return static_cast<size_t>(((hash >> 32) * hashes_.size()) >> 32);
}

// Needs a table that is not empty and a hash other than 0; the search wraps from the last slot to
// the first.
size_t HashTable::SlotOf(quint64 hash) const {
    size_t slot = Home(hash);
    while (hashes_[slot] != 0 && hashes_[slot] != hash) {
        slot = slot + 1 == hashes_.size() ? 0 : slot + 1;
    }
    return slot;
}

void HashTable::Rebuild(size_t capacity) {
    std::vector<quint64> hashes(std::move(hashes_));
    std::vector<quint32> values(std::move(values_));
    hashes_.assign(capacity, 0);
    values_.assign(capacity, 0);
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (hashes[i] != 0) {
            // Homes depend on the table's size, so hashes are placed afresh, not copied slot by
            // slot.
            const size_t slot = SlotOf(hashes[i]);
            hashes_[slot] = hashes[i];
            values_[slot] = values[i];
        }
    }
}

void HashTable::Reserve(qsizetype count) {
    const size_t wanted = kSlotsFor(static_cast<size_t>(std::max<qsizetype>(count, 0)));
    if (wanted > hashes_.size()) {
        Rebuild(std::max(wanted, kFirstCapacity));
    }
}

std::optional<quint32> HashTable::Find(quint64 hash) const {
    if (hash == 0) {
        return zero_;
    }
    if (hashes_.empty()) {
        return std::nullopt;
    }
    const size_t slot = SlotOf(hash);
    return hashes_[slot] == 0 ? std::nullopt : std::optional(values_[slot]);
}

std::optional<quint32> HashTable::FindOrInsert(quint64 hash, quint32 value) {
    if (hash == 0) {
        if (zero_) {
            return zero_;
        }
        zero_ = value;
        ++size_;
        return std::nullopt;
    }
    // Growing must come before SlotOf, since a rebuild moves the slots.
    if (kSlotsFor(static_cast<size_t>(size_) + 1) > hashes_.size()) {
        Rebuild(std::max(hashes_.size() * 2, kFirstCapacity));
    }
    const size_t slot = SlotOf(hash);
    if (hashes_[slot] != 0) {
        return values_[slot];
    }
    hashes_[slot] = hash;
    values_[slot] = value;
    ++size_;
    return std::nullopt;
}

void HashTable::Assign(quint64 hash, quint32 value) {
    if (FindOrInsert(hash, value)) {
        if (hash == 0) {
            zero_ = value;
        } else {
            // The hash was already there, so nothing was inserted and SlotOf finds its slot again.
            values_[SlotOf(hash)] = value;
        }
    }
}

void HashTable::Clear() {
    // Old values may stay: a slot's value is read only when its hash is not 0.
    std::fill(hashes_.begin(), hashes_.end(), 0);
    zero_.reset();
    size_ = 0;
}

}  // namespace zelvora
