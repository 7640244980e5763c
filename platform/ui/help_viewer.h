#pragma once

// The help window: our own HTML help file FALVOR.HLP from the program
// directory in a QTextBrowser. The index, help on help and each numbered
// context open a section by its anchor ("index", "using-help",
// "context-10"); one window is reused for every request.

#include <QObject>
#include <QPointer>
#include <QString>

#include <QTextBrowser>

namespace platform {

class HelpViewer : public QObject {
    Q_OBJECT

public:
    static constexpr int IndexCommand = 901;
    static constexpr int KeyboardCommand = 902;
    static constexpr int UsingHelpCommand = 905;
    static constexpr int KeyboardContext = 10;

    // `directory` holds the help file (the program directory).
    explicit HelpViewer(QString directory, QObject* parent = nullptr);
    ~HelpViewer() override;

    bool showIndex();
    bool showHelpOnHelp();
    bool showContext(int context);
    // Commands 901 (index), 902 (the keyboard context) and 905 (help on
    // help); false for any other command.
    bool handleHelpCommand(int command);

    // The help window once it has been shown, else nullptr.
    QTextBrowser* window() const { return window_; }
    // The help file's path, matched without regard to case; empty if none.
    QString helpFilePath() const;

private:
    bool showAnchor(const QString& anchor);

    QString directory_;
    QPointer<QTextBrowser> window_;
};

} // namespace platform
