#include "platform/ui/qt_user_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>
#include <limits>

namespace platform {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: return Answer::Cancel;
    }
}

void prepare(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setWindowTitle(request.caption);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (!request.filters.isEmpty())
        dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog{parent};
    prepare(dialog, request);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

// Any size: the slant of a style does not depend on it.
constexpr int sampleSize = 12;

// The font with the style name its face calls its weight and slant
// ("Book" rather than "Normal"), so a font dialog opens on that style
// instead of the first its list holds.
QFont withFaceStyle(QFont font)
{
    const QString family = QFontInfo{font}.family();
    QString best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QString& style : QFontDatabase::styles(family)) {
        // Slanted either way: QFontDatabase::italic knows "Italic" only,
        // not "Oblique".
        const bool slanted = QFontDatabase::font(family, style, sampleSize).style() != QFont::StyleNormal;
        if (slanted != font.italic())
            continue;
        const int distance = std::abs(QFontDatabase::weight(family, style) - font.weight());
        if (distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

} // namespace

Answer QtUserDialogs::messageBox(QWidget* parent, const MessageBoxRequest& request)
{
    QMessageBox box{qtIcon(request.icon), request.caption, request.text, qtButtons(request.buttons), parent};
    return answerOf(box.exec());
}

int QtUserDialogs::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

std::optional<QString> QtUserDialogs::openFileName(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUserDialogs::saveFileName(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QFont> QtUserDialogs::chooseFont(QWidget* parent, const QFont& initial, bool fixedPitchOnly)
{
    // Qt's own dialog: it is the one that can offer fixed-pitch faces only.
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if (fixedPitchOnly)
        options |= QFontDialog::MonospacedFonts;
    QFontDialog dialog{parent};
    dialog.setOptions(options);
    dialog.setCurrentFont(withFaceStyle(initial));
    const QFont opened = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog speaks in points and style names: untouched, the font
    // given comes back as it was, to the byte.
    if (dialog.selectedFont() == opened)
        return initial;
    return dialog.selectedFont();
}

bool QtUserDialogs::printDialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog{&printer, parent};
    return dialog.exec() == QDialog::Accepted;
}

void QtUserDialogs::beep()
{
    QApplication::beep();
}

} // namespace platform
