#include "unix/printer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>

#include "support/process_state.h"

namespace tavorin {
namespace {

bool ready(std::uint8_t status) { return ((status & 0x38) ^ 0x10) == 0; }

class PrinterTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("TAVORIN_PRINTER"); }
    const std::string dir = ::testing::TempDir();
};

TEST_F(PrinterTest, NamedFileIsAppendedRaw) {
    const std::string path = dir + "tavorin_printer.prn";
    { std::ofstream(path, std::ios::binary) << "old\n"; }
    setenv("TAVORIN_PRINTER", path.c_str(), 1);
    Printer printer;
    EXPECT_TRUE(ready(printer.status()));
    ASSERT_TRUE(printer.begin());
    EXPECT_TRUE(printer.write("A\xCD\r\n\f"));
    EXPECT_TRUE(printer.end());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old\nA\xCD\r\n\f");
    unlink(path.c_str());
}

TEST_F(PrinterTest, UnopenableOrReaderlessTargetsAreNotReady) {
    setenv("TAVORIN_PRINTER", (dir + "no/such/dir/printer").c_str(), 1);
    Printer printer;
    EXPECT_FALSE(ready(printer.status()));
    EXPECT_FALSE(printer.begin());
    EXPECT_FALSE(printer.write("x"));

    // A FIFO nobody reads answers at once instead of hanging.
    const std::string fifo = dir + "tavorin_printer.fifo";
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("TAVORIN_PRINTER", fifo.c_str(), 1);
    EXPECT_FALSE(ready(printer.status()));
    EXPECT_FALSE(printer.begin());
    unlink(fifo.c_str());
}

// The list reaches the device at its end, in one piece: a device that
// cannot take it fails the list there, not the run.
TEST_F(PrinterTest, DeviceGoneMidListIsAFailedListNotACrash) {
    setenv("TAVORIN_PRINTER", "/dev/full", 1);
    Printer printer;
    ASSERT_TRUE(printer.begin());
    EXPECT_TRUE(printer.write("line\r\n"));
    EXPECT_TRUE(printer.write("more"));
    EXPECT_FALSE(printer.end());
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Two printouts to one file never mix, however their lines come: each
// goes in whole, in the order the lists end.
TEST_F(PrinterTest, TwoListsToOneFileNeverMix) {
    const std::string path = dir + "tavorin_printer_shared_" + std::to_string(getpid()) + ".prn";
    unlink(path.c_str());
    setenv("TAVORIN_PRINTER", path.c_str(), 1);
    Printer first;
    Printer second;
    ASSERT_TRUE(first.begin());
    ASSERT_TRUE(second.begin());
    std::string firstList;
    std::string secondList;
    for (int line = 0; line < 100; ++line) {
        const std::string a = "first " + std::to_string(line) + "\r\n";
        const std::string b = "second " + std::to_string(line) + "\r\n";
        EXPECT_TRUE(first.write(a));
        EXPECT_TRUE(second.write(b));
        firstList += a;
        secondList += b;
    }
    EXPECT_TRUE(second.write("\f"));
    EXPECT_TRUE(second.end());
    EXPECT_TRUE(first.write("\f"));
    EXPECT_TRUE(first.end());
    EXPECT_EQ(contentsOf(path), secondList + "\f" + firstList + "\f");
    unlink(path.c_str());
}

// While another program holds the printer (a lock on the file) the list
// waits for it, then goes in whole; a stop ends the wait with nothing
// written and the list failed.
TEST_F(PrinterTest, AListWaitsForThePrinterAnotherProgramHolds) {
    const std::string path = dir + "tavorin_printer_held_" + std::to_string(getpid()) + ".prn";
    { std::ofstream(path, std::ios::binary) << "other\f"; }
    setenv("TAVORIN_PRINTER", path.c_str(), 1);
    const int other = open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);

    Printer waiting;
    ASSERT_TRUE(waiting.begin());
    EXPECT_TRUE(waiting.write("mine\r\n\f"));
    std::atomic<bool> ended{false};
    bool printed = false;
    std::thread list([&] {
        printed = waiting.end();
        ended = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ended) << "the list did not wait for the printer";
    EXPECT_EQ(contentsOf(path), "other\f");
    flock(other, LOCK_UN);
    list.join();
    EXPECT_TRUE(printed);
    EXPECT_EQ(contentsOf(path), "other\fmine\r\n\f");

    ASSERT_EQ(flock(other, LOCK_EX), 0);
    Printer stopped;
    const auto start = std::chrono::steady_clock::now();
    stopped.setStopCheck([&] {
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200);
    });
    ASSERT_TRUE(stopped.begin());
    EXPECT_TRUE(stopped.write("lost\r\n\f"));
    EXPECT_FALSE(stopped.end());
    EXPECT_EQ(contentsOf(path), "other\fmine\r\n\f");
    close(other);
    unlink(path.c_str());
}

// A missing file is made only through a real path; an existing file named
// through a symlink is still the printer.
TEST_F(PrinterTest, SymlinksNameOnlyWhatExists) {
    const std::string target = dir + "tavorin_link_target.prn";
    const std::string link = dir + "tavorin_printer.link";
    unlink(target.c_str());
    unlink(link.c_str());
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    setenv("TAVORIN_PRINTER", link.c_str(), 1);
    Printer printer;
    EXPECT_FALSE(ready(printer.status()));
    EXPECT_FALSE(printer.begin());
    EXPECT_NE(access(target.c_str(), F_OK), 0) << "the dangling link's target was created";

    { std::ofstream(target, std::ios::binary) << "old\n"; }
    EXPECT_TRUE(ready(printer.status()));
    ASSERT_TRUE(printer.begin());
    EXPECT_TRUE(printer.write("new\r\n"));
    EXPECT_TRUE(printer.end());
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old\nnew\r\n");
    unlink(link.c_str());
    unlink(target.c_str());
}

// A terminal is never a printer: the list would land on a live screen.
TEST_F(PrinterTest, TerminalIsNotReady) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    setenv("TAVORIN_PRINTER", ptsname(master), 1);
    Printer printer;
    EXPECT_FALSE(ready(printer.status()));
    EXPECT_FALSE(printer.begin());
    close(master);
}

// The spooler, through stand-ins for lp and lpstat alone on PATH.
class SpoolerTest : public PrinterTest {
protected:
    void SetUp() override {
        // One folder per test: ctest runs them side by side.
        std::string name = dir + "tavorin_spooler_XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        bin = name;
        const char* path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "";
        setenv("PATH", bin.c_str(), 1);
        setenv("PIDFILE", (bin + "/pid").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        unsetenv("PIDFILE");
        std::filesystem::remove_all(bin);
    }
    void script(const std::string& name, const std::string& body) {
        const std::string path = bin + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
    }
    std::string bin;
    std::string oldPath;
};

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An lpstat that never stops talking is read up to a cap and cut off.
TEST_F(SpoolerTest, EndlessOutputIsCappedAndCutOff) {
    script("lpstat", "echo 'system default destination: office'; exec /usr/bin/yes");
    script("lp", "exec /bin/cat >/dev/null");
    Printer printer;
    bool isReady = false;
    EXPECT_LT(secondsOf([&] { isReady = ready(printer.status()); }), 5.0);
    EXPECT_TRUE(isReady);
}

// A spooler that hangs is killed as soon as the stop check asks, with its
// process group, and the call fails.
TEST_F(SpoolerTest, StopCheckEndsTheWaitAndTheSpooler) {
    script("lpstat", "echo 'system default destination: office'");
    script("lp", "/bin/cat >/dev/null; /bin/sleep 60 & echo $$ $! >\"$PIDFILE\"; exec /bin/sleep 60");
    Printer printer;
    const auto start = std::chrono::steady_clock::now();
    printer.setStopCheck([&] {
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300);
    });
    ASSERT_TRUE(printer.begin());
    EXPECT_TRUE(printer.write("line\r\n\f"));
    bool ended = true;
    EXPECT_LT(secondsOf([&] { ended = printer.end(); }), 5.0);
    EXPECT_FALSE(ended);
    std::ifstream pids(bin + "/pid");
    pid_t spooler = -1;
    pid_t child = -1;
    pids >> spooler >> child;
    ASSERT_GT(child, 0);
    EXPECT_EQ(testing::processGroup(child), spooler);
    EXPECT_TRUE(testing::goneSoon(spooler));
    EXPECT_TRUE(testing::goneSoon(child));
}

}  // namespace
}  // namespace tavorin
