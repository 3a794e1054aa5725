#pragma once

#include <QFont>
#include <QString>
#include <QTextFormat>
#include <functional>

class QPagedPaintDevice;
class QTextDocument;

namespace toolkit {

// The line under each page, given the page's number and the number of pages.
using PageFooter = std::function<QString(int page, int pages)>;

// A block whose format holds this property (a position in the document) starts a new page when
// the text from it to that position would otherwise be split between pages and fits on one.
constexpr int KeepTogetherUntil = QTextFormat::UserProperty + 100;

// Lays the document out on the pages of the device (a printer, a print preview, a PDF writer),
// at the device's own resolution, and paints every page with its footer. The one painting of a
// document for all three. False when the device cannot be painted on.
bool PrintPages(QTextDocument& document, QPagedPaintDevice& device, const QFont& footerFont,
                const PageFooter& footer);

}  // namespace toolkit
