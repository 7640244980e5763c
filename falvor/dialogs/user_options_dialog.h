#pragma once

// "User Options": general, read-window and packet-management switches, the
// rubber stamp text and the three reading colours.

#include <QDialog>

namespace falvor {

class Configuration;

class UserOptionsDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int rubberStampEdit = 107;
    static constexpr int colourHighlightingCheck = 106;
    static constexpr int quoteColourList = 120;
    static constexpr int mainTextColourList = 122;
    static constexpr int backgroundColourList = 116;
    static constexpr int daysEdit = 114;
    static constexpr int maxRubberStampLength = 2399;

    // `readerFont` shows the rubber stamp as it will appear in replies.
    UserOptionsDialog(Configuration& configuration, const QFont& readerFont, QWidget* parent);

    // Copies every control back into the configuration.
    void accept() override;

private:
    void enableColours();

    Configuration& configuration_;
};

} // namespace falvor
