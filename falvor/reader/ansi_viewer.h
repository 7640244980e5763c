#pragma once

// The ANSI viewer: a text file with ANSI colour sequences shown as the
// boards meant it, on a black grid of 80 columns in the OEM fixed font,
// with scroll bars both ways. The file is interpreted into a cell grid
// once, and again only when it changes on disk (View ANSI writes its file
// anew each time), so a paint draws only the rows in view.

#include "falvor/reader/ansi_grid.h"
#include "falvor/reader/ansi_viewer_host.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/command_target.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class QMdiArea;

namespace falvor {

class AnsiViewer : public QAbstractScrollArea, public platform::CommandTarget {
public:
    static constexpr const char* windowClass = "ORVAnsiWindow";

    AnsiViewer(AnsiViewerHost& host, std::string path, AnsiGrid grid, QWidget* parent = nullptr);

    // A new viewer in the area on the file, titled, active; nullptr when
    // the file cannot be read.
    static AnsiViewer* open(QMdiArea& area, AnsiViewerHost& host, const QString& title, const std::string& path);

    const AnsiGrid& grid() const { return grid_; }
    const std::string& path() const { return path_; }
    // The first row and column in view, 1-based.
    int topRow() const;
    int leftColumn() const;

    bool handleCommand(int command) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct FileVersion {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const FileVersion&) const = default;
    };
    static std::optional<FileVersion> versionOf(const std::string& path);

    void rereadIfChanged();
    void updateScroller();
    void paintRow(QPainter& painter, const AnsiGrid::Row& row, int y) const;
    int visibleRows() const;
    int visibleColumns() const;

    AnsiViewerHost& host_;
    std::string path_;
    AnsiGrid grid_;
    std::optional<FileVersion> version_;
    platform::CellText cells_;
    int lineHeight_ = 14;
    int charWidth_ = 8;
    int ascent_ = 11;
};

} // namespace falvor
