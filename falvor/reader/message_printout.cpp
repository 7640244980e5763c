#include "falvor/reader/message_printout.h"

#include "platform/ui/packet_text.h"
#include "platform/ui/user_dialogs.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QStringList>

#include <algorithm>
#include <string>

namespace falvor {
namespace {

constexpr int printPointSize = 10;
constexpr std::string_view lineEnd = "\r\n";

QStringList linesOf(std::string_view text)
{
    QStringList lines;
    while (!text.empty()) {
        const std::size_t end = text.find(lineEnd);
        lines.append(platform::fromCp437(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + lineEnd.size());
    }
    return lines;
}

void reportFailure(QWidget* parent, const QString& title, const QString& reason)
{
    platform::messageBox(parent, QStringLiteral("'%1' not printed. %2.").arg(title, reason),
                         QStringLiteral("Print Error"), platform::MessageIcon::Stop);
}

QString progressText(const QPrinter& printer, const QString& title)
{
    const QString connection =
        printer.outputFileName().isEmpty() ? QStringLiteral("the print system") : printer.outputFileName();
    return QStringLiteral("Printing\n%1\non the %2 Printer\nconnected to %3")
        .arg(title, printer.printerName().isEmpty() ? QStringLiteral("PDF") : printer.printerName(), connection);
}

// The pages the print dialog asked for, 1-based and within the document.
std::pair<int, int> pageRange(const QPrinter& printer, int pages)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() == 0)
        return {1, pages};
    return {std::max(1, printer.fromPage()), std::min(pages, printer.toPage())};
}

} // namespace

void printText(QWidget* parent, QPrinter& printer, const QString& title, std::string_view text)
{
    if (!platform::userDialogs().printDialog(parent, printer))
        return;
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer)) {
        reportFailure(parent, title, QStringLiteral("The printer could not be started"));
        return;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(printPointSize);
    painter.setFont(font);
    const QFontMetrics metrics{font, &printer};
    const QRect page = painter.viewport();
    const int lineHeight = std::max(1, metrics.lineSpacing());
    const int linesPerPage = std::max(1, page.height() / lineHeight);

    const QStringList lines = linesOf(text);
    const int pages = std::max<int>(1, (lines.size() + linesPerPage - 1) / linesPerPage);
    const auto [first, last] = pageRange(printer, pages);

    QProgressDialog progress{progressText(printer, title), QStringLiteral("Cancel"), first - 1, last, parent};
    progress.setWindowModality(Qt::WindowModal);
    for (int number = first; number <= last; ++number) {
        if (number > first && !printer.newPage()) {
            painter.end();
            reportFailure(parent, title, QStringLiteral("The printer stopped before page %1").arg(number));
            return;
        }
        const int from = (number - 1) * linesPerPage;
        const int to = std::min<int>(lines.size(), from + linesPerPage);
        for (int line = from; line < to; ++line)
            painter.drawText(0, (line - from) * lineHeight + metrics.ascent(), lines.at(line));
        progress.setValue(number);
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            printer.abort();
            return;
        }
    }
    if (!painter.end())
        reportFailure(parent, title, QStringLiteral("The printer did not finish the document"));
}

} // namespace falvor
