// The program's book as LoadTables leaves it; apart from book.cpp, which the
// book generator builds on its own, without the tables.
#include "book/book.h"
#include "book/book_index.h"
#include "engine/tables.h"

namespace quintara {

BookData LoadedBook() {
    return BookData{BookBuffer(), kBookIndex, BookRecordCount};
}

}  // namespace quintara
