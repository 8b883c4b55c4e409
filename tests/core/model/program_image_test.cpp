#include <gtest/gtest.h>

#include <filesystem>

#include "core/checks/crc16.h"
#include "core/checks/file_seal.h"
#include "core/lang/operands/naming.h"
#include "core/model/program_files.h"
#include "core/model/program_image.h"
#include "core/text/gbk.h"
#include "tests/core/model/model_fixtures.h"

namespace lumio {
namespace {

using testing::action;
using testing::condition;

TEST(ProgramImage, EmptyProgramIsSixteenBytes) {
    Program program;
    const Bytes image = buildProgramImage(program);
    ASSERT_EQ(image.size(), 16u);
    EXPECT_EQ(programBodySize(program), 0u);
    EXPECT_EQ(image.substr(2, 12), Bytes("\x00\x00\x00\x10\x05\x01\x00\x01\xFF\xFF\x8B\xFC", 12));
    EXPECT_EQ(readU16LowFirst(image, 14), Crc16Modbus(image.substr(2, 12)));
    EXPECT_EQ(readU16LowFirst(image, 0), FileSeal(ByteView(image).substr(2)));
    EXPECT_EQ(checkProgramImage(image), ImageCheck::Ok);
}

TEST(ProgramImage, BodyOrderAndIds) {
    Program program;
    program.function(7).insertAfter(kAppend, action(1, 1, 1));
    Bytes image = buildProgramImage(program);
    EXPECT_EQ(image.substr(16), Bytes("\x00\x00\x00\x0D\x00\x07\x07\x80\x00\x01\x01\x01\x00", 13));

    program.thread(3).insertAfter(kAppend, action(3, 2, 1));
    program.main.insertAfter(kAppend, condition(1, 1, 1));
    program.names.entries.push_back({toGbk("全局整数5"), toGbk("温度")});
    image = buildProgramImage(program);
    const ByteView body = ByteView(image).substr(16);
    EXPECT_EQ(readU16BigEndian(body, 4), 0);      // main first
    EXPECT_EQ(readU16BigEndian(body, 13 + 4), 7);  // then function 7
    EXPECT_EQ(readU16BigEndian(body, 26 + 4), 503);
    const ByteView names = body.substr(39);
    EXPECT_EQ(names.substr(0, 6), Bytes("\x00\x00\x00\x18\x03\xEA", 6));
    EXPECT_EQ(names.substr(6), toGbk("温度\t=\t全局整数5\r\n"));
    EXPECT_EQ(programBodySize(program), body.size());
}

TEST(ProgramImage, ClassicEditionHasNoThreads) {
    Program program;
    program.thread(3).insertAfter(kAppend, action(3, 2, 1));
    program.function(3).insertAfter(kAppend, action(3, 2, 1));
    const Bytes current = buildProgramImage(program);
    EXPECT_EQ(buildProgramImage(program, Edition::Classic).size(), 16u + 13);

    // A current file with thread 3 and function 3 loads in the classic build with function 3 only.
    Program classic;
    loadProgramImage(classic, current, Edition::Classic);
    EXPECT_EQ(classic.function(3).count(), 1u);
    EXPECT_TRUE(classic.thread(3).empty());
}

TEST(ProgramImage, RoundTripRestoresEveryStoreAndName) {
    Program program;
    program.main.insertAfter(kAppend, condition(1, 1, 1));
    program.main.statements[0].comment = toGbk("启动");
    program.main.statements[0].colourCode = 3;
    program.function(100).insertAfter(kAppend, action(5, 2, 1));
    program.thread(100).insertAfter(kAppend, action(5, 2, 2));
    program.names.entries.push_back({toGbk("输入3"), toGbk("启动键")});
    const Bytes image = buildProgramImage(program);
    ASSERT_EQ(checkProgramImage(image), ImageCheck::Ok);

    Program loaded;
    loaded.function(1).insertAfter(kAppend, action(1));  // loading replaces what was there
    loadProgramImage(loaded, image);
    EXPECT_EQ(loaded.main.statements, program.main.statements);
    EXPECT_EQ(loaded.function(100).statements, program.function(100).statements);
    EXPECT_EQ(loaded.thread(100).statements, program.thread(100).statements);
    EXPECT_EQ(loaded.thread(100).storeId, 600);
    EXPECT_TRUE(loaded.function(1).empty());
    EXPECT_EQ(loaded.names, program.names);
    EXPECT_EQ(buildProgramImage(loaded), image);
}

// Each byte outside the length field, changed, makes the check fail; which check names the fault.
TEST(ProgramImage, AnyChangedByteFailsTheCheck) {
    Program program;
    program.main.insertAfter(kAppend, condition(1, 1, 1));
    program.function(2).insertAfter(kAppend, action(4, 1, 1));
    const Bytes image = buildProgramImage(program);
    for (size_t i = 0; i < image.size(); ++i) {
        if (i >= 2 && i <= 5) continue;
        Bytes changed = image;
        changed[i] = static_cast<char>(changed[i] ^ 0x10);
        EXPECT_NE(checkProgramImage(changed), ImageCheck::Ok) << "byte " << i;
    }
}

TEST(ProgramImage, CheckLimitsPerEdition) {
    struct Case {
        std::uint32_t length;
        Edition edition;
        ImageCheck expected;
    };
    const Case cases[] = {
        {15, Edition::Current, ImageCheck::LengthField},
        {499999, Edition::Current, ImageCheck::Truncated},
        {500000, Edition::Current, ImageCheck::LengthField},
        {199999, Edition::Classic, ImageCheck::Truncated},
        {200000, Edition::Classic, ImageCheck::LengthField},
    };
    for (const auto& c : cases) {
        Bytes image(16, '\0');
        image.replace(2, 4, Bytes{static_cast<char>(c.length >> 24), static_cast<char>(c.length >> 16),
                                  static_cast<char>(c.length >> 8), static_cast<char>(c.length)});
        EXPECT_EQ(checkProgramImage(image, c.edition), c.expected) << c.length;
    }
    EXPECT_EQ(checkProgramImage(Bytes("\x00\x00\x00", 3)), ImageCheck::LengthField);
}

TEST(ProgramImage, LoaderSurvivesItemsThatDoNotTile) {
    Program program;
    program.main.insertAfter(kAppend, action(1));
    program.function(1).insertAfter(kAppend, action(2));
    Bytes image = buildProgramImage(program);
    // Make the first item claim to be 3 bytes long (shorter than its own header): the walk stops.
    image[16 + 3] = 3;
    Program loaded;
    loadProgramImage(loaded, image);
    EXPECT_TRUE(loaded.main.empty());
    EXPECT_TRUE(loaded.function(1).empty());
    // Unknown ids are skipped, the rest loads.
    image = buildProgramImage(program);
    image[16 + 5] = 0x77;  // main's id becomes 0x77 = 119
    loadProgramImage(loaded, image);
    EXPECT_TRUE(loaded.main.empty());
    EXPECT_EQ(loaded.function(1).count(), 1u);
}

// What a board gave back after a verified write found other bytes: a byte inside a statement or a check
// value still loads (and shows where it landed); a hit on a length, or bytes missing, does not.
TEST(ProgramImage, IntegrityOfAnImageThatMayBeDamaged) {
    Program program;
    program.main.insertAfter(kAppend, condition(1, 1, 1));
    program.function(2).insertAfter(kAppend, action(4, 1, 1));
    const Bytes image = buildProgramImage(program);  // main item at 16 (13 bytes), function 2 at 29
    const auto inverted = [&image](size_t offset) {
        Bytes changed = image;
        changed[offset] = static_cast<char>(changed[offset] ^ 0xFF);
        return changed;
    };
    const struct {
        const char* what;
        Bytes bytes;
        ImageIntegrity expected;
    } cases[] = {
        {"as written", image, ImageIntegrity::Intact},
        {"the seal", inverted(0), ImageIntegrity::Damaged},
        {"the format tag", inverted(7), ImageIntegrity::Damaged},
        {"param1 of the main program's statement", inverted(16 + 6 + 4), ImageIntegrity::Damaged},
        {"function 2's id", inverted(29 + 5), ImageIntegrity::Damaged},
        {"the length field", inverted(5), ImageIntegrity::Unloadable},
        {"the main item's length", inverted(16 + 3), ImageIntegrity::Unloadable},
        {"the last byte missing", image.substr(0, image.size() - 1), ImageIntegrity::Unloadable},
        {"nothing", Bytes(), ImageIntegrity::Unloadable},
    };
    for (const auto& c : cases) EXPECT_EQ(imageIntegrity(c.bytes), c.expected) << c.what;

    // A damaged image loads with the damage where it landed.
    Program loaded;
    loadProgramImage(loaded, inverted(16 + 6 + 4));
    ASSERT_EQ(loaded.main.count(), 1u);
    EXPECT_EQ(loaded.main.statements[0].param1(), 1 ^ 0xFF);
    EXPECT_EQ(loaded.function(2).statements, program.function(2).statements);
}

// A body holding only a names block with `text`, in a sealed image.
Bytes imageWithNames(std::string_view text) {
    Bytes image(kImageHeaderSize, '\0');
    appendU32BigEndian(image, static_cast<std::uint32_t>(text.size() + 6));
    appendU16BigEndian(image, kNamesBlockId);
    image += text;
    sealProgramImage(image);
    return image;
}

// Loading normalises each default name of a names block as typed names are normalised (classified
// and printed back: «全局整数05» is «全局整数5», «pa3» is «PA3»), except where that would not be a
// fixed point: then the text stays as written. Either way the first save writes a block that every
// later load and save keeps byte for byte.
TEST(ProgramImage, NamesBlockIsNormalisedAndSavesStably) {
    struct Case {
        const char* note;
        const char* block;      // as the file holds it
        const char* firstSave;  // as the first save writes it
    };
    const Case cases[] = {
        {"already normal", "温度\t=\t全局整数5\r\n启动键\t=\t输入3\r\n泵\t=\t函数7\r\n",
         "温度\t=\t全局整数5\r\n启动键\t=\t输入3\r\n泵\t=\t函数7\r\n"},
        {"already normal: no token at all", "e\t=\t温度\r\nf\t=\te\r\n", "e\t=\t温度\r\nf\t=\te\r\n"},
        {"already normal: a reserved word as the user name", "输入3\t=\t全局整数5\r\n", "输入3\t=\t全局整数5\r\n"},
        {"a leading zero, lower case", "a\t=\t全局整数05\r\nb\t=\tpa3\r\n", "a\t=\t全局整数5\r\nb\t=\tPA3\r\n"},
        {"an escape printed doubled, a float printed in full", "c\t=\t\"x\\q\"\r\nd\t=\t1.5\r\n",
         "c\t=\t\"x\\\\q\"\r\nd\t=\t1.500000\r\n"},
        {"hexadecimal, blanks around", "h\t=\t  0xa \r\n", "h\t=\t0X0A\r\n"},
        {"two spellings of one variable: the later name wins", "a\t=\t全局整数5\r\nb\t=\t全局整数05\r\n",
         "b\t=\t全局整数5\r\n"},
        {"a quote character printed in full", "N\t=\t''\r\n", "N\t=\t'''\r\n"},
        // A lone quote prints as '' and that as ''': no fixed point, so it stays.
        {"not a fixed point: a lone quote", "N\t=\t'\r\n", "N\t=\t'\r\n"},
        // Normalised, the default name would equal the entry's own user name and reset it on the next load.
        {"not a fixed point: its own user name", "全局整数5\t=\t全局整数05\r\n", "全局整数5\t=\t全局整数05\r\n"},
        {"not a fixed point: an operator", "p\t=\t+\r\n", "p\t=\t+\r\n"},
    };
    for (const Case& c : cases) {
        for (Edition edition : {Edition::Current, Edition::Classic}) {
            Program program;
            loadProgramImage(program, imageWithNames(toGbk(c.block)), edition);
            const Bytes saved = buildProgramImage(program, edition);
            EXPECT_EQ(saved, imageWithNames(toGbk(c.firstSave))) << c.note;
            Program again;
            loadProgramImage(again, saved, edition);
            EXPECT_EQ(buildProgramImage(again, edition), saved) << c.note;
            EXPECT_EQ(again.names, program.names) << c.note;
        }
    }
}

// A table the user built by typing, where a name was later changed in place, so that its entry comes
// before a line whose default name is now that entry's user name: saving, loading and saving again
// writes the same bytes (a default name read from a file is not read through the user names).
TEST(ProgramImage, NamesRenamedInPlaceSaveStably) {
    Program program;
    ASSERT_EQ(renameVariable(program.names, toGbk("输入1"), "x"), "");
    ASSERT_EQ(renameVariable(program.names, "PA3", "b"), "");
    ASSERT_EQ(renameVariable(program.names, toGbk("输入1"), "PA3"), "");
    ASSERT_EQ(exportNames(program.names), toGbk("PA3\t=\t输入1\r\nb\t=\tPA3\r\n"));
    const Bytes saved = buildProgramImage(program, Edition::Current);
    Program loaded;
    loadProgramImage(loaded, saved, Edition::Current);
    EXPECT_EQ(buildProgramImage(loaded, Edition::Current), saved);
    EXPECT_EQ(loaded.names, program.names);
}

// Tables the user typed, saved: the first save is what every later load and save writes.
TEST(ProgramImage, TypedNamesSaveStably) {
    const char* typed[][2] = {
        {"温度", "全局整数05"}, {"灯", "pa3"}, {"q", "'"}, {"r", "''"}, {"f", "1.5"}, {"s", "+"}, {"t", "温度"},
    };
    for (Edition edition : {Edition::Current, Edition::Classic}) {
        Program program;
        for (const auto& line : typed) renameVariable(program.names, toGbk(line[1]), toGbk(line[0]), edition);
        // «温度» read as the user name it is stands for 全局整数5, so t takes over that entry.
        EXPECT_EQ(toUtf8(exportNames(program.names)),
                  "t\t=\t全局整数5\r\n灯\t=\tPA3\r\nq\t=\t'\r\nr\t=\t'''\r\nf\t=\t1.500000\r\ns\t=\t+\r\n");
        const Bytes saved = buildProgramImage(program, edition);
        Program loaded;
        loadProgramImage(loaded, saved, edition);
        EXPECT_EQ(buildProgramImage(loaded, edition), saved);
        EXPECT_EQ(loaded.names, program.names);
    }
}

// Every image the loader accepts saves to the same image from the first save on. The files that must
// open include inputs the fuzzer found.
TEST(ProgramImage, SavingWhatWasLoadedIsIdempotent) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(LUMIO_TEST_DATA) / "open")) {
        if (entry.path().extension() != ".zt5") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        for (Edition edition : {Edition::Current, Edition::Classic}) {
            auto bytes = readProgramFile(entry.path(), edition);
            ASSERT_TRUE(bytes) << name;
            Program loaded;
            loadProgramImage(loaded, *bytes, edition);
            const Bytes saved = buildProgramImage(loaded, edition);
            Program again;
            loadProgramImage(again, saved, edition);
            EXPECT_EQ(buildProgramImage(again, edition), saved) << name;
            EXPECT_EQ(again.names, loaded.names) << name;
        }
    }
    EXPECT_GE(files, 4);
    Program quote;
    ASSERT_TRUE(openProgramFile(quote, fs::path(LUMIO_TEST_DATA) / "open" / "names_default_quote.zt5"));
    EXPECT_EQ(exportNames(quote.names), "N\t=\t'\r\n");
}

}  // namespace
}  // namespace lumio
