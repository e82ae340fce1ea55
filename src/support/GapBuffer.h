#pragma once
// A sequence that is cheap to insert into near the place of the last insertion, as a pass
// over a list that inserts beside the entry it visits does: the elements before that place
// stand in one vector, those after it in another in reverse order, and only the elements
// between the last insertion and the next move.
#include <utility>
#include <vector>

namespace talvo {

template <class T> class GapBuffer {
public:
    explicit GapBuffer(std::vector<T>&& elements) : head_(std::move(elements)) {}

    size_t size() const { return head_.size() + tail_.size(); }
    // Where the last insertion was made: the next one is likely close.
    size_t Gap() const { return head_.size(); }
    const T& operator[](size_t k) const {
        return k < head_.size() ? head_[k] : tail_[tail_.size() - 1 - (k - head_.size())];
    }
    // The new element gets position at.
    void insert(size_t at, T&& element) {
        MoveGapTo(at);
        head_.push_back(std::move(element));
    }
    std::vector<T> Take() && {
        MoveGapTo(size());
        return std::move(head_);
    }

private:
    void MoveGapTo(size_t at) {
        for (; head_.size() > at; head_.pop_back())
            tail_.push_back(std::move(head_.back()));
        for (; head_.size() < at; tail_.pop_back())
            head_.push_back(std::move(tail_.back()));
    }

    std::vector<T> head_;
    std::vector<T> tail_; // reversed
};

} // namespace talvo
