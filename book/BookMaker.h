#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "book/CalculationBook.h"

namespace rokal::book {

// The calculation book of MakeCalculationBook made a part at a time, so that a
// writer can go through a long book without holding it whole: the units before
// the worked calculations at once, then the unit of each worked pile when it is
// asked for. The piles, project and options are copied.
class BookMaker {
  public:
    BookMaker(const std::vector<BookPile>& piles, const ProjectInfo& project,
              const BookOptions& options);
    ~BookMaker();
    BookMaker(const BookMaker&) = delete;
    BookMaker& operator=(const BookMaker&) = delete;

    // The title page, the header and every unit before the first worked pile's:
    // every heading the contents list is among them.
    const Document& Front() const;
    // How many worked piles follow, and the unit of one of them.
    std::size_t WorkedCount() const;
    Unit Worked(std::size_t index) const;
    // Front and all the worked units: MakeCalculationBook's book.
    Document Whole() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rokal::book
