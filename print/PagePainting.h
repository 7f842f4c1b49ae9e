#pragma once

#include <QByteArray>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace rokal {

// Paints pageCount pages on a device: begins a painter, scales it to points from
// the top-left corner of the printable area, calls paint for each page (from 0)
// with a new page started between them, and ends the painter. Each step's result
// is checked, and a failed one throws PrintError (print/PrintBook.h).
//
// An exception thrown while painting, such as std::bad_alloc when memory runs
// short, ends the painter before it goes on to the caller; should the ending
// throw as well, the painter is abandoned rather than destroyed, since its
// destructor would end it again where no exception may leave (which aborts the
// program). Either way the caller sees the exception and no half-made output.
void PaintPages(QPagedPaintDevice& device, int pageCount,
                const std::function<void(QPainter& painter, int page)>& paint);

// Throws PrintError unless bytes are a whole PDF file: a PDF writer that could
// not write all of its stream leaves it without its end.
void CheckWholePdf(const QByteArray& bytes);

}  // namespace rokal
