#include "falvor/dialogs/user_options_dialog.h"

#include "falvor/config/configuration.h"
#include "platform/base/text.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/log_font.h"
#include "platform/ui/packet_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <array>
#include <limits>

namespace falvor {
namespace {

constexpr std::array<RgbColour, 16> readingColours{
    RgbColour::fromRgb(255, 255, 255), RgbColour::fromRgb(0, 0, 0),     RgbColour::fromRgb(192, 192, 192),
    RgbColour::fromRgb(128, 128, 128), RgbColour::fromRgb(0, 255, 255), RgbColour::fromRgb(255, 0, 255),
    RgbColour::fromRgb(255, 255, 0),   RgbColour::fromRgb(255, 0, 0),   RgbColour::fromRgb(0, 255, 0),
    RgbColour::fromRgb(0, 0, 255),     RgbColour::fromRgb(0, 0, 128),   RgbColour::fromRgb(0, 128, 128),
    RgbColour::fromRgb(128, 0, 128),   RgbColour::fromRgb(128, 128, 0), RgbColour::fromRgb(128, 0, 0),
    RgbColour::fromRgb(0, 128, 0),
};
constexpr int swatchHeight = 16;
constexpr int maxDaysLength = 19;

// A swatch per item: a rectangle of its colour, with a focus frame two
// pixels inside its edge when selected.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto rgb = index.data(Qt::UserRole).value<std::uint32_t>();
        painter->fillRect(option.rect, platform::colorFromRgb(rgb));
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
            QPen pen{Qt::DotLine};
            pen.setColor(qGray(platform::colorFromRgb(rgb).rgb()) < 128 ? Qt::white : Qt::black);
            painter->setPen(pen);
            painter->drawRect(option.rect.adjusted(2, 2, -3, -3));
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), swatchHeight};
    }
};

// The closed list shows the chosen swatch too.
class ColourList : public QComboBox {
public:
    ColourList(RgbColour current, QWidget* parent)
        : QComboBox{parent}
    {
        setItemDelegate(new SwatchDelegate{this});
        for (RgbColour colour : readingColours)
            addItem(QString{}, QVariant::fromValue(colour.value));
        int index = findData(QVariant::fromValue(current.value));
        if (index < 0) {
            addItem(QString{}, QVariant::fromValue(current.value));
            index = count() - 1;
        }
        setCurrentIndex(index);
        setMinimumWidth(80);
    }

    RgbColour colour() const { return RgbColour{currentData().value<std::uint32_t>()}; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QComboBox::paintEvent(event);
        QPainter painter{this};
        const QRect swatch = rect().adjusted(4, 4, -24, -4);
        painter.fillRect(swatch, isEnabled() ? platform::colorFromRgb(colour().value) : palette().color(QPalette::Window));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
};

struct Flag {
    int id;
    const char* text;
    bool Settings::*setting;
};

constexpr Flag generalFlags[] = {
    {105, "Start Falvor maximized", &Settings::startMaximized},
    {109, "Use saved window positions", &Settings::useWindowPos},
    {124, "Auto [ANSIART]", &Settings::autoAnsi},
    {118, "Read replies during scan", &Settings::reScanReplies},
    {119, "Notify of re-read during scan", &Settings::scanNotify},
};

constexpr Flag readFlags[] = {
    {108, "Switch To / From", &Settings::switchToFrom},
    {110, "Subject Sort", &Settings::sort},
    {125, "Start Maximized", &Settings::readMaximized},
    {126, "ANSI Maximized", &Settings::ansiMaximized},
    {112, "Beep on Conference Change", &Settings::beepOnConference},
    {111, "Beep on Personal", &Settings::beepOnPersonal},
    {115, "Append Export", &Settings::appendExport},
};

constexpr Flag colourFlag{UserOptionsDialog::colourHighlightingCheck, "Color Highlighting", &Settings::readColorized};
constexpr Flag renameFlag{127, "Auto Ren QWK", &Settings::renameQwk};

// The colour lists and their labels follow "Color Highlighting".
constexpr int colourControls[] = {116, 117, 120, 121, 122, 123};

QCheckBox* flagBox(const Flag& flag, const Settings& settings, QWidget* parent)
{
    auto* box = new QCheckBox{QString::fromLatin1(flag.text), parent};
    platform::setControlId(box, flag.id);
    box->setChecked(settings.*flag.setting);
    return box;
}

QLabel* numberedLabel(int id, const char* text, QWidget* parent)
{
    auto* label = new QLabel{QString::fromLatin1(text), parent};
    platform::setControlId(label, id);
    return label;
}

} // namespace

UserOptionsDialog::UserOptionsDialog(Configuration& configuration, const QFont& readerFont, QWidget* parent)
    : QDialog{parent}
    , configuration_{configuration}
{
    setWindowTitle(QStringLiteral("User Options"));
    setObjectName(QStringLiteral("FLAGS"));
    const Settings& settings = configuration_.settings;

    auto* general = new QGroupBox{QStringLiteral("General Options"), this};
    platform::setControlId(general, 104);
    auto* generalLayout = new QGridLayout{general};
    generalLayout->addWidget(new QLabel{QStringLiteral("Rubber Stamp Text"), general}, 0, 0);
    auto* stamp = new QPlainTextEdit{general};
    stamp->setTabChangesFocus(true); // the dialog is worked with the keyboard too
    platform::setControlId(stamp, rubberStampEdit);
    stamp->setFont(readerFont);
    // Stored with CR LF line ends, as the reply text it goes into.
    stamp->setPlainText(platform::fromCp437(configuration_.record.rubberStampText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    generalLayout->addWidget(stamp, 1, 0, static_cast<int>(std::size(generalFlags)), 1);
    int row = 1;
    for (const Flag& flag : generalFlags)
        generalLayout->addWidget(flagBox(flag, settings, general), row++, 1);

    auto* read = new QGroupBox{QStringLiteral("Read Window"), this};
    auto* readLayout = new QGridLayout{read};
    auto* colours = flagBox(colourFlag, settings, read);
    connect(colours, &QCheckBox::clicked, this, &UserOptionsDialog::enableColours);
    readLayout->addWidget(colours, 0, 0, 1, 2);
    const std::tuple<int, int, const char*, RgbColour> lists[] = {
        {quoteColourList, 121, "Quote color", configuration_.record.quoteColour()},
        {mainTextColourList, 123, "Main text", configuration_.record.mainTextColour()},
        {backgroundColourList, 117, "Backgrnd", configuration_.record.backgroundColour()},
    };
    row = 1;
    for (const auto& [listId, labelId, text, colour] : lists) {
        readLayout->addWidget(numberedLabel(labelId, text, read), row, 0);
        auto* list = new ColourList{colour, read};
        platform::setControlId(list, listId);
        readLayout->addWidget(list, row++, 1);
    }
    row = 0;
    for (const Flag& flag : readFlags)
        readLayout->addWidget(flagBox(flag, settings, read), row++, 2);

    auto* packets = new QGroupBox{QStringLiteral("QWK Management"), this};
    platform::setControlId(packets, 113);
    auto* packetLayout = new QGridLayout{packets};
    packetLayout->addWidget(new QLabel{QStringLiteral("Days to keep QWK's (0=Unlimited)"), packets}, 0, 0);
    auto* days = new QLineEdit{QString::number(settings.daysToKeepQwk), packets};
    days->setMaxLength(maxDaysLength);
    platform::setControlId(days, daysEdit);
    packetLayout->addWidget(days, 0, 1);
    packetLayout->addWidget(flagBox(renameFlag, settings, packets), 0, 2);

    auto* buttons = platform::addOkCancelButtons(this);

    auto* layout = new QVBoxLayout{this};
    layout->addWidget(general);
    layout->addWidget(read);
    layout->addWidget(packets);
    layout->addWidget(buttons);
    enableColours();
}

void UserOptionsDialog::enableColours()
{
    const bool on = platform::findControl<QCheckBox>(this, colourHighlightingCheck)->isChecked();
    for (int id : colourControls)
        platform::findControl(this, id)->setEnabled(on);
}

void UserOptionsDialog::accept()
{
    Settings& settings = configuration_.settings;
    for (const Flag& flag : generalFlags)
        settings.*flag.setting = platform::findControl<QCheckBox>(this, flag.id)->isChecked();
    for (const Flag& flag : readFlags)
        settings.*flag.setting = platform::findControl<QCheckBox>(this, flag.id)->isChecked();
    for (const Flag& flag : {colourFlag, renameFlag})
        settings.*flag.setting = platform::findControl<QCheckBox>(this, flag.id)->isChecked();

    const QString stamp = platform::findControl<QPlainTextEdit>(this, rubberStampEdit)
                              ->toPlainText()
                              .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    configuration_.record.setRubberStampText(platform::toCp437(stamp.left(maxRubberStampLength)));

    const std::string days = platform::findControl<QLineEdit>(this, daysEdit)->text().left(maxDaysLength).toStdString();
    // Only a whole number counts: "10abc" read as 10 would delete packets.
    const std::int64_t value = platform::parseWholeDecimal(days).value_or(0);
    settings.daysToKeepQwk = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));

    auto colour = [this](int id) { return static_cast<const ColourList*>(platform::findControl(this, id))->colour(); };
    configuration_.record.setQuoteColour(colour(quoteColourList));
    configuration_.record.setMainTextColour(colour(mainTextColourList));
    configuration_.record.setBackgroundColour(colour(backgroundColourList));
    QDialog::accept();
}

} // namespace falvor
