#pragma once

// The status line along the bottom of the frame: the open packet and its
// date at the left, Insert or Overwrite in the middle, and the help text of
// the highlighted menu item or toolbar button at the right.

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

namespace falvor {

// "BBSID.QWK [date @ time]", or "BBSID.QWK" when the board sent no date.
std::string packetStatusText(std::string_view bbsid, std::string_view date, std::string_view time);

class StatusLine : public QWidget {
    Q_OBJECT

public:
    static constexpr int lineHeight = 20;
    static constexpr int packetTextX = 5;
    static constexpr int modeTextX = 260;
    static constexpr int helpTextX = 330;
    static constexpr int firstSeparatorX = 250;
    static constexpr int secondSeparatorX = 320;
    // Room for "Insert" or "Overwrite", clear of the separator.
    static constexpr int modeTextWidth = secondSeparatorX - modeTextX - 2;

    explicit StatusLine(QWidget* parent = nullptr);

    void setPacketText(const QString& text);
    void setInsertMode(bool insert);
    // The string-table text of a command id; 0 clears it.
    void setHelpCommand(int command);

    const QString& packetText() const { return packetText_; }
    QString modeText() const;
    const QString& helpText() const { return helpText_; }
    const QFont& textFont() const { return font_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildBackground();
    void drawText(QPainter& painter, int x, int width, const QString& text) const;

    QPixmap piece_;     // bitmap 100: edges and middle of the background
    QPixmap separator_; // bitmap 101
    QPixmap background_;
    QFont font_;
    QString packetText_;
    QString helpText_;
    bool insert_ = true;
};

} // namespace falvor
