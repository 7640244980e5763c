// Steps a read window through a large generated packet message by message,
// headless: each step is the model's work (the cursor, reading the
// message, the header lines, the read mark) plus the one paint the event
// loop then does of what changed, as after a key press: processing the
// events delivers the window's update request, which paints the changed
// widgets into the backing store and flushes it. The bench counts the
// paints of the message view to show that each timed step had one.
// Prints the median, 99th percentile and slowest step (and the processor
// time the steps had, which leaves out waiting for a busy processor), the
// bytes read per step against the message's own blocks, the peak memory,
// and a row for the benchmark table. Not a test: run it with `make bench-read`
// (optionally with the packet's message count).

#include "bench/support/bench_packet.h"
#include "bench/support/bench_table.h"
#include "falvor/config/settings.h"
#include "falvor/reader/read_window.h"
#include "falvor/reader/read_window_host.h"
#include "falvor/resources/command_ids.h"
#include "platform/base/files.h"
#include "platform/base/locations.h"
#include "platform/ui/oem_font.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Microseconds of processor time this thread has had: on a busy machine
// the wall time of a step also holds the time it waited for a processor.
double threadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double median(const std::vector<double>& sorted)
{
    return sorted[sorted.size() / 2];
}

double percentile99(const std::vector<double>& sorted)
{
    return sorted[sorted.size() * 99 / 100];
}

constexpr int stepsTimed = 10'000;
constexpr int warmUpSteps = 50;
constexpr double goalMedianMicroseconds = 150;
constexpr double goalP99Microseconds = 1000;
constexpr double kilobytesPerMegabyte = 1024;
constexpr double microsecondsPerMillisecond = 1000;

// Everything a read window asks of its frame, without a frame.
class BenchHost : public falvor::ReadWindowHost {
public:
    BenchHost(falvor::PacketSession& session, bool colourised)
        : session_{session}
    {
        settings_.readColorized = colourised;
    }

    falvor::PacketSession& session() override { return session_; }
    const falvor::Settings& settings() const override { return settings_; }
    falvor::PaneColours paneColours() const override { return {Qt::black, Qt::blue, Qt::white}; }
    QFont readerFont() const override { return platform::oemFixedFont(); }
    falvor::TextBuffer& textBuffer() override { return buffer_; }
    falvor::ReplyEnvelope& replyEnvelope() override { return envelope_; }
    void enterReadState(bool) override {}
    void tellConferenceList(std::size_t) override {}
    void refreshConferenceList() override {}
    bool openAnsiViewer(const QString&, const std::string&) override { return false; }
    QPrinter& printer() override { return printer_; }
    void showHelpContext(int) override {}
    void frameCommand(int) override {}
    QRect readWindowPlace() const override { return {0, 0, 800, 560}; }
    QWidget* openIndex(platform::WindowHandle, std::size_t, std::int32_t) override { return nullptr; }
    void replyTo(const falvor::ShownMessage&) override {}
    void editReply(const falvor::ShownMessage&) override {}
    void stealTagLine(std::string_view) override {}

private:
    falvor::PacketSession& session_;
    falvor::Settings settings_;
    falvor::TextBuffer buffer_;
    falvor::ReplyEnvelope envelope_;
    QPrinter printer_;
};

// Bytes this process has read so far (read(2) and friends).
long long bytesRead()
{
    std::ifstream io{"/proc/self/io"};
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

struct StepFigures {
    double microsecondsPerStep = 0;
    double medianMicroseconds = 0;
    double p99Microseconds = 0;
    double slowestMicroseconds = 0;
    double processorMedian = 0; // microseconds of processor time
    double processorP99 = 0;
    double paintsPerStep = 0; // of the message view
    double readPerStep = 0;   // bytes
    double blocksPerStep = 0; // bytes of the messages' own blocks
    long peakKilobytes = 0;   // after the steps

    bool met() const { return medianMicroseconds <= goalMedianMicroseconds && p99Microseconds <= goalP99Microseconds; }
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Where the window draws the message text: the colour pane's or the text
// control's viewport, whichever shows.
QWidget* messageViewport(falvor::ReadWindow& reader)
{
    for (auto* view : reader.findChildren<QAbstractScrollArea*>())
        if (!view->isHidden())
            return view->viewport();
    return &reader;
}

std::size_t largestConference(const falvor::PacketSession& session)
{
    const falvor::ConferenceTable& table = session.conferences();
    std::size_t largest = 0;
    for (std::size_t position = 0; position < table.size(); ++position)
        if (table.at(position).count > table.at(largest).count)
            largest = position;
    return largest;
}

falvor::ReadWindow* openReader(QMdiArea& area, BenchHost& host, falvor::PacketSession& session)
{
    session.readMarks().clear(); // nothing to re-read: the window asks nothing
    falvor::ReadWindow* reader = falvor::ReadWindow::open(area, host, largestConference(session));
    if (reader->cursor().listedCount() < stepsTimed + warmUpSteps + 1) {
        std::fprintf(stderr, "the largest conference has only %d messages\n", reader->cursor().listedCount());
        return nullptr;
    }
    QApplication::processEvents();
    for (int step = 0; step < warmUpSteps; ++step) {
        reader->handleCommand(falvor::command::NextMessage);
        QApplication::processEvents();
    }
    return reader;
}

// Each step with the paint that follows it.
void timeSteps(falvor::ReadWindow& reader, StepFigures& figures)
{
    std::vector<double> steps;     // microseconds
    std::vector<double> processor; // microseconds
    steps.reserve(stepsTimed);
    processor.reserve(stepsTimed);
    PaintCounter textPaints{messageViewport(reader)};
    const auto start = Clock::now();
    for (int step = 0; step < stepsTimed; ++step) {
        const auto stepStart = Clock::now();
        const double processorStart = threadMicroseconds();
        reader.handleCommand(falvor::command::NextMessage);
        QApplication::processEvents();
        steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - stepStart).count());
        processor.push_back(threadMicroseconds() - processorStart);
    }
    const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    std::sort(steps.begin(), steps.end());
    std::sort(processor.begin(), processor.end());
    figures.microsecondsPerStep = elapsed / stepsTimed;
    figures.medianMicroseconds = median(steps);
    figures.p99Microseconds = percentile99(steps);
    figures.slowestMicroseconds = steps.back();
    figures.processorMedian = median(processor);
    figures.processorP99 = percentile99(processor);
    figures.paintsPerStep = double(textPaints.paints) / stepsTimed;
}

// The same steps with the paints held back until the end: the event
// loop's own reads (its wake-up counter) would count as reading.
void countReads(falvor::ReadWindow& reader, StepFigures& figures)
{
    std::vector<falvor::MessageEntry> shown;
    shown.reserve(stepsTimed);
    const long long readBefore = bytesRead();
    for (int step = 0; step < stepsTimed; ++step) {
        reader.handleCommand(falvor::command::NextMessage);
        if (const auto entry = reader.cursor().current())
            shown.push_back(*entry);
    }
    const long long readAfter = bytesRead();
    QApplication::processEvents();

    // Afterwards, so it does not count as read: what the messages occupy.
    long long blockBytes = 0;
    for (const falvor::MessageEntry& entry : shown)
        if (const auto header = reader.cursor().readHeader(entry))
            blockBytes += std::int64_t{header->blockCount()} * falvor::blockSize;
    figures.readPerStep = double(readAfter - readBefore) / stepsTimed;
    figures.blocksPerStep = double(blockBytes) / stepsTimed;
}

bool stepThrough(falvor::PacketSession& session, bool colourised, StepFigures& figures)
{
    BenchHost host{session, colourised};
    QMdiArea area;
    area.resize(820, 600);
    area.show();
    falvor::ReadWindow* timed = openReader(area, host, session);
    if (timed == nullptr)
        return false;
    timeSteps(*timed, figures);
    delete timed->parentWidget();
    falvor::ReadWindow* counted = openReader(area, host, session);
    if (counted == nullptr)
        return false;
    countReads(*counted, figures);
    figures.peakKilobytes = bench::peakKilobytes();
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const long long messages = argc > 1 ? std::max(20'000LL, std::atoll(argv[1])) : 50'000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const std::string root = (std::filesystem::temp_directory_path() / "falvor-read-bench").string();
    const std::string work = platform::joinPath(root, "Work");
    qwkgen::BulkOptions options;
    options.messages = messages;
    options.conferences = 4;
    if (!bench::writeUnpackedPacket(root, options))
        return 1;

    QApplication application{argc, argv};
    bench::QuietUi ui;
    falvor::PacketSession session{bench::settingsFor(root, work), ui};
    const auto openStart = Clock::now();
    if (!session.openPacket()) {
        std::fprintf(stderr, "the packet did not open\n");
        return 1;
    }
    const double openSeconds = std::chrono::duration<double>(Clock::now() - openStart).count();
    const long openedKilobytes = bench::peakKilobytes();
    std::printf("%lld messages in 4 conferences, unpacked, opened in %.2f s; stepping Next through %d messages "
                "of the largest\n",
                messages, openSeconds, stepsTimed);

    struct View {
        bool colourised;
        const char* name;
        StepFigures figures;
    };
    std::array<View, 2> views{{{false, "text control", {}}, {true, "colour pane", {}}}};
    for (View& view : views) {
        if (!stepThrough(session, view.colourised, view.figures))
            return 1;
        const StepFigures& figures = view.figures;
        std::printf("%-12s: median %.0f us, p99 %.0f us, slowest %.0f us, mean %.0f us per step (goal: median "
                    "at most %.0f, p99 at most %.0f); processor time median %.0f us, p99 %.0f us; %.2f paints of "
                    "the text per step; read %.0f bytes per step for %.0f bytes of message blocks\n",
                    view.name, figures.medianMicroseconds, figures.p99Microseconds, figures.slowestMicroseconds,
                    figures.microsecondsPerStep, goalMedianMicroseconds, goalP99Microseconds, figures.processorMedian,
                    figures.processorP99, figures.paintsPerStep, figures.readPerStep, figures.blocksPerStep);
    }
    std::printf("peak memory: %.1f MB after opening, %.1f MB after reading\n",
                double(openedKilobytes) / kilobytesPerMegabyte, double(bench::peakKilobytes()) / kilobytesPerMegabyte);
    bool met = true;
    for (const View& view : views) {
        const StepFigures& figures = view.figures;
        bench::TableRow row;
        row.path = std::string{"read step, "} + view.name;
        row.ours = bench::formatted("%.0f us", figures.medianMicroseconds)
            + bench::formatted(" (p99 %.0f us)", figures.p99Microseconds);
        row.peakMegabytes = double(figures.peakKilobytes) / kilobytesPerMegabyte;
        row.goal = bench::formatted("median <= %.0f us", goalMedianMicroseconds)
            + bench::formatted(", p99 <= %.0f ms", goalP99Microseconds / microsecondsPerMillisecond);
        row.met = figures.met();
        bench::printTableRow(row);
        met = met && figures.met();
    }
    session.quickExit();
    std::filesystem::remove_all(root);
    return met ? 0 : 1;
}
