#pragma once

// "Path Configuration": the packet, reply and work paths and the choice of
// archiver; "Other" opens "Archiver Configuration" for the custom archiver's
// two command lines.

#include <QDialog>

namespace falvor {

class Configuration;

class PathConfigDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int archiversGroup = 101;
    static constexpr int pathsGroup = 105;
    static constexpr int qwkPathEdit = 106;
    static constexpr int repPathEdit = 107;
    static constexpr int workPathEdit = 108;
    static constexpr int otherRadio = 117;

    // The radio of each archiver mode; modes 1 and 2 have none.
    struct ModeRadio {
        int id;
        int mode;
        const char* text;
    };
    static const ModeRadio modeRadios[6];

    PathConfigDialog(Configuration& configuration, QWidget* parent);

    // Copies the paths and the checked archiver into the configuration.
    void accept() override;

private:
    void editCustomCommands();

    Configuration& configuration_;
};

// "Archiver Configuration": on OK the two commands go into the
// configuration at once, whatever the path dialog then does.
class ArchiverCommandsDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int unpackEdit = 102;
    static constexpr int packEdit = 103;

    ArchiverCommandsDialog(Configuration& configuration, QWidget* parent);

    void accept() override;

private:
    Configuration& configuration_;
};

} // namespace falvor
