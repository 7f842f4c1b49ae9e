#include "print/PagePainting.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "print/PrintBook.h"
#include "report/WriteFaults.h"

namespace rokal {

namespace {

// Ends a painter whose painting failed; leaves it undestroyed when it cannot be
// ended (see PaintPages).
void EndAfterFailure(std::unique_ptr<QPainter>& painter) {
    try {
        painter->end();
    } catch (...) {
        // The painting's own exception is the one to report.
    }
    if (painter->isActive()) {
        static_cast<void>(painter.release());
    }
}

}  // namespace

void PaintPages(QPagedPaintDevice& device, int pageCount,
                const std::function<void(QPainter& painter, int page)>& paint) {
    auto painter = std::make_unique<QPainter>();
    if (WriteStepFails() || !painter->begin(&device)) {
        throw PrintError("无法在打印设备上绘制计算书");
    }
    bool ended = false;
    try {
        painter->scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
        for (int i = 0; i < pageCount; ++i) {
            if (i > 0 && (WriteStepFails() || !device.newPage())) {
                throw PrintError("无法在打印设备上开始新的一页");
            }
            paint(*painter, i);
        }
        ended = !WriteStepFails() && painter->end();
    } catch (...) {
        EndAfterFailure(painter);
        throw;
    }
    if (!ended) {
        EndAfterFailure(painter);
        throw PrintError("无法完成计算书的绘制");
    }
}

void CheckWholePdf(const QByteArray& bytes) {
    const QByteArray end = bytes.right(16).trimmed();
    if (WriteStepFails() || !end.endsWith("%%EOF")) {
        throw PrintError("PDF 文件没有写完整");
    }
}

}  // namespace rokal
