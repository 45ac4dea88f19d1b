/*
 * Drives Printer against real targets named by TAVORIN_PRINTER: a plain file, a missing directory,
 * a FIFO without a reader and /dev/full. Each test sets the variable and checks what the Printer
 * calls report, and TearDown clears it so that no later test inherits a path.
 */
#include "console/printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tavorin {
namespace {

// Bit 0x10 must be set with 0x08 and 0x20 clear; other bits are ignored, so 0x90 masks to 0x10 and
// passes while 0x30 fails.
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
    // mkfifo fails on a name that exists, so a leftover from an aborted run goes first.
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("TAVORIN_PRINTER", fifo.c_str(), 1);
    EXPECT_FALSE(ready(printer.status()));
    EXPECT_FALSE(printer.begin());
    unlink(fifo.c_str());
}

TEST_F(PrinterTest, DeviceGoneMidListIsAFailedWriteNotACrash) {
    setenv("TAVORIN_PRINTER", "/dev/full", 1);
    Printer printer;
    // /dev/full opens normally and refuses the bytes with ENOSPC, so begin succeeds and the
    // failure shows in write and end.
    ASSERT_TRUE(printer.begin());
    EXPECT_FALSE(printer.write("line\r\n"));
    EXPECT_FALSE(printer.write("more"));
    EXPECT_FALSE(printer.end());
}

}  // namespace
}  // namespace tavorin
