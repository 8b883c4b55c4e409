/*
 * Reads, checks, loads and saves program files and block files, and turns each failure into a
 * message for the user. Reading takes two steps: the first six bytes are read for the big-endian
 * length field at bytes 2..5, that length is range-checked, and only then are the length's bytes
 * (plus the two seal bytes of a block file) read and checked in full. The *Failure functions
 * repeat the same checks on bytes already in memory, so they produce the same FileFailure. Saving
 * appends the extension when it is missing and writes atomically; checkSavedSizes reports the
 * sizes that would not load again.
 */
#include "core/model/program_files.h"

#include "core/checks/file_seal.h"
#include "core/checks/crc16.h"
#include "core/platform/file_io.h"
#include "core/text/bytes.h"
#include "core/text/gbk.h"

namespace lumio {
namespace {

// The extension test is an exact, case-sensitive comparison of the name's last characters.
bool hasExtension(const std::filesystem::path& path, std::string_view extension) {
    return endsWith(path.string(), extension);
}

std::filesystem::path withExtension(const std::filesystem::path& path, std::string_view extension) {
    // A path that already ends in the extension is kept; otherwise the extension is appended to
    // the whole name, so "prog" becomes "prog.zt5" and "prog.txt" becomes "prog.txt.zt5".
    if (hasExtension(path, extension)) return path;
    std::filesystem::path written = path;
    written += std::string(extension);
    return written;
}

// Ok has no error of its own and gives Seal; the shown callers only pass checks that failed.
FileError fromCheck(ImageCheck check) {
    switch (check) {
    case ImageCheck::LengthField: return FileError::LengthField;
    case ImageCheck::Truncated: return FileError::Truncated;
    case ImageCheck::Seal: return FileError::Seal;
    case ImageCheck::FormatTag: return FileError::FormatTag;
    case ImageCheck::BodyCrc: return FileError::BodyCrc;
    case ImageCheck::BodySeal: return FileError::BodySeal;
    case ImageCheck::HeaderCrc: return FileError::HeaderCrc;
    case ImageCheck::Ok: break;
    }
    return FileError::Seal;
}

// The length field a program file is read with at all; a longer one is refused before reading.
constexpr std::uint32_t kReadableProgramLength = 500000;
// Bytes 2..5 of both file kinds hold the length field.
constexpr size_t kLengthFieldEnd = 6;
// A block file of exactly this size holds the two seal bytes and no image; blockFileMessage treats
// it as an empty export.
constexpr std::uint64_t kEmptyBlockFileSize = 2;

// The length is read only when the head holds all six bytes, and is 0 otherwise; minimum, maximum
// and file size are kept so that lengthFieldText can name the numbers.
FileFailure lengthFieldFailure(ByteView head, std::uint32_t minimum, std::uint32_t maximum, std::uint64_t size) {
    FileFailure failure{FileError::LengthField, {}};
    failure.length = head.size() >= kLengthFieldEnd ? readU32BigEndian(head, 2) : 0;
    failure.minimum = minimum;
    failure.maximum = maximum;
    failure.fileSize = size;
    return failure;
}

// When the file size cannot be obtained, the size of the bytes already read stands in for it, so a
// message can still be built.
FileFailure lengthFieldFailure(const std::filesystem::path& path, ByteView head, std::uint32_t minimum, std::uint32_t maximum) {
    return lengthFieldFailure(head, minimum, maximum, fileSize(path).value_or(head.size()));
}

// The words for a length field outside the range the reader opens, naming the numbers; `kind` is
// the file kind's name (UTF-8).
std::string lengthFieldText(const FileFailure& failure, const char* kind) {
    const std::string name = toGbk(kind);
    // The cases are tested in order: a file too short to hold the field, a length below the
    // minimum, a length the file cannot hold, and only then a length over the maximum; for
    // example, length 5000 in a 100-byte file gives the "文件只有 100 字节" text.
    if (failure.fileSize < kLengthFieldEnd)
        return name + formatText(toGbk("无效：文件只有 %u 字节。").c_str(), static_cast<unsigned>(failure.fileSize));
    if (failure.length < failure.minimum)
        return name + formatText(toGbk("无效：文件头记录的长度为 %u 字节，至少应为 %u 字节。").c_str(), failure.length,
                                 failure.minimum);
    // A header that claims more than the file holds is damage, not size.
    if (failure.fileSize < failure.length)
        return name + formatText(toGbk("无效：文件头记录的长度为 %u 字节，文件只有 %u 字节。").c_str(), failure.length,
                                 static_cast<unsigned>(failure.fileSize));
    // The maximum named here is the edition's, even when the reader accepted a larger length
    // field.
    return name + formatText(toGbk("过大：%u 字节，本版编辑器最多打开 %u 字节。").c_str(), failure.length, failure.maximum);
}

}  // namespace

// Short English names for each error, with "unknown" for any value outside the enum.
const char* fileErrorName(FileError error) {
    switch (error) {
    case FileError::Extension: return "extension";
    case FileError::Unreadable: return "unreadable";
    case FileError::LengthField: return "length field";
    case FileError::Truncated: return "truncation";
    case FileError::Seal: return "seal";
    case FileError::FormatTag: return "format tag";
    case FileError::BodyCrc: return "body CRC";
    case FileError::BodySeal: return "body seal";
    case FileError::HeaderCrc: return "header CRC";
    }
    return "unknown";
}

// Unreadable carries only a caption; every content error other than extension and length field
// shares the "数据错误！！！" text.
UserMessage programFileMessage(const FileFailure& failure) {
    switch (failure.error) {
    case FileError::Extension: return {toGbk("文件类型出错！！！"), toGbk("提示")};
    case FileError::Unreadable: return {{}, toGbk("错误")};
    case FileError::LengthField: return {lengthFieldText(failure, "程序文件"), toGbk("错误")};
    default: return {toGbk("数据错误！！！"), toGbk("提示")};
    }
}

// Block files use their own extension text and the caption "提示：", and share the generic data-error
// text with program files.
UserMessage blockFileMessage(const FileFailure& failure) {
    switch (failure.error) {
    case FileError::Extension: return {toGbk("文件扩展名出错"), toGbk("提示：")};
    case FileError::Unreadable: return {{}, toGbk("错误")};
    case FileError::LengthField:
        // An empty store exports as its seal alone.
        if (failure.fileSize == kEmptyBlockFileSize) return {toGbk("函数文件中没有语句，没有可导入的内容。"), toGbk("错误")};
        return {lengthFieldText(failure, "函数文件"), toGbk("错误")};
    // A block file whose seal does not match is refused with the message program files use.
    default: return {toGbk("数据错误！！！"), toGbk("提示")};
    }
}

Expected<Bytes, FileFailure> readProgramFile(const std::filesystem::path& path, Edition edition) {
    if (!hasExtension(path, kProgramFileExtension)) return unexpected(FileFailure{FileError::Extension, {}});
    auto head = readFilePrefix(path, kLengthFieldEnd);
    if (!head) return unexpected(FileFailure{FileError::Unreadable, head.error()});
    // The Classic edition reads nothing longer than its own maximum; other editions read length
    // fields up to 500000, so an image over the edition maximum but within that limit is read and
    // then refused by checkProgramImage, as the comment below describes.
    const std::uint32_t readable = edition == Edition::Classic ? maxProgramImage(edition) : kReadableProgramLength;
    // The refusal names maxProgramImage as the maximum whatever limit applied to reading.
    const auto refused = [&] { return lengthFieldFailure(path, *head, kMinProgramImage, maxProgramImage(edition)); };
    // Fewer than six bytes cannot hold the length field; lengthFieldText then reports the file's
    // size.
    if (head->size() < kLengthFieldEnd) return unexpected(refused());
    const std::uint32_t total = readU32BigEndian(*head, 2);
    if (total < kMinProgramImage || total > readable) return unexpected(refused());
    // The second read asks for exactly the header's length, so the checks and the image cover
    // those bytes alone.
    auto bytes = readFilePrefix(path, total);
    if (!bytes) return unexpected(FileFailure{FileError::Unreadable, bytes.error()});
    const ImageCheck check = checkProgramImage(*bytes, edition);
    if (check != ImageCheck::Ok) {
        // Beyond the accepted maximum but within what is read: the image is refused as bad data.
        const FileError error = check == ImageCheck::LengthField ? FileError::Truncated : fromCheck(check);
        return unexpected(FileFailure{error, {}});
    }
    return std::move(*bytes);
}

// The same checks as readProgramFile after its extension test, with the buffer's size standing in
// for the file size.
std::optional<FileFailure> programFileFailure(ByteView bytes, Edition edition) {
    const std::uint32_t readable = edition == Edition::Classic ? maxProgramImage(edition) : kReadableProgramLength;
    const auto refused = [&] { return lengthFieldFailure(bytes, kMinProgramImage, maxProgramImage(edition), bytes.size()); };
    if (bytes.size() < kLengthFieldEnd) return refused();
    const std::uint32_t total = readU32BigEndian(bytes, 2);
    if (total < kMinProgramImage || total > readable) return refused();
    const ImageCheck check = checkProgramImage(bytes, edition);
    if (check == ImageCheck::Ok) return std::nullopt;
    return FileFailure{check == ImageCheck::LengthField ? FileError::Truncated : fromCheck(check), {}};
}

Expected<void, FileFailure> openProgramFile(Program& program, const std::filesystem::path& path, Edition edition) {
    auto bytes = readProgramFile(path, edition);
    if (!bytes) return unexpected(bytes.error());
    // Loading happens only after checkProgramImage passed for the same edition.
    loadProgramImage(program, *bytes, edition);
    return {};
}

std::filesystem::path programFileSavePath(const std::filesystem::path& path) {
    return withExtension(path, kProgramFileExtension);
}

Expected<std::filesystem::path, FileIoFailure> saveProgramFile(const Program& program, const std::filesystem::path& path,
                                                             Edition edition) {
    // The returned path carries the appended extension, so the caller learns the name actually
    // written.
    const std::filesystem::path written = programFileSavePath(path);
    const Bytes image = buildProgramImage(program, edition);
    auto result = writeFileAtomically(written, image);
    if (!result) return unexpected(result.error());
    return written;
}

std::optional<FileError> checkBlockFileBytes(ByteView bytes) {
    // Six bytes are the minimum that hold the two seal bytes and the four-byte length field.
    if (bytes.size() < 6) return FileError::LengthField;
    const std::uint32_t length = readU32BigEndian(bytes, 2);
    if (length < kMinBlockFileImage || length > kMaxBlockFileImage) return FileError::LengthField;
    // The seal comes before the image, so length + 2 bytes are needed; a length of 100 needs at
    // least 102 bytes, and extra bytes after them are allowed.
    if (bytes.size() < size_t{length} + 2) return FileError::Truncated;
    // The seal is stored low byte first and computed over exactly `length` bytes after it, so
    // trailing bytes do not change it.
    if (readU16LowFirst(bytes, 0) != FileSeal(bytes.substr(2, length))) return FileError::Seal;
    return std::nullopt;
}

Expected<Bytes, FileFailure> readBlockFile(const std::filesystem::path& path) {
    if (!hasExtension(path, kBlockFileExtension)) return unexpected(FileFailure{FileError::Extension, {}});
    auto head = readFilePrefix(path, kLengthFieldEnd);
    if (!head) return unexpected(FileFailure{FileError::Unreadable, head.error()});
    // The length field is checked before the rest of the file is read.
    const auto refused = [&] { return lengthFieldFailure(path, *head, kMinBlockFileImage, kMaxStoreImage); };
    // Only a length-field error counts at this stage: with a valid length the six-byte head is
    // always shorter than length + 2, so the Truncated result here is ignored until the whole file
    // is read.
    if (const auto error = checkBlockFileBytes(*head); error == FileError::LengthField) return unexpected(refused());
    // A length inside the block-file range but over what a store takes is refused here as a
    // length-field failure.
    if (readU32BigEndian(*head, 2) > kMaxStoreImage) return unexpected(refused());
    auto bytes = readFilePrefix(path, size_t{readU32BigEndian(*head, 2)} + 2);
    if (!bytes) return unexpected(FileFailure{FileError::Unreadable, bytes.error()});
    // With the whole file read, the full check now reports truncation or a seal that does not
    // match.
    if (const auto error = checkBlockFileBytes(*bytes)) return unexpected(FileFailure{*error, {}});
    // The two seal bytes are removed so that the caller receives the StoreImage alone.
    bytes->erase(0, 2);
    return std::move(*bytes);
}

// Same order as readBlockFile; the store-size test applies only when the six header bytes are
// present.
std::optional<FileFailure> blockFileFailure(ByteView bytes) {
    const auto refused = [&] { return lengthFieldFailure(bytes, kMinBlockFileImage, kMaxStoreImage, bytes.size()); };
    const auto error = checkBlockFileBytes(bytes);
    if (error == FileError::LengthField || (bytes.size() >= kLengthFieldEnd && readU32BigEndian(bytes, 2) > kMaxStoreImage))
        return refused();
    if (error) return FileFailure{*error, {}};
    return std::nullopt;
}

Expected<void, FileFailure> loadBlockFile(ProgramStore& store, const std::filesystem::path& path) {
    auto image = readBlockFile(path);
    if (!image) return unexpected(image.error());
    // readImage receives only an image whose length and seal have passed.
    store.readImage(*image);
    return {};
}

// The inverse of readBlockFile: the seal of the store image, low byte first, followed by the
// image.
Bytes blockFileBytes(const ProgramStore& store) {
    const Bytes image = store.image();
    Bytes bytes;
    appendU16LowFirst(bytes, FileSeal(image));
    bytes += image;
    return bytes;
}

Expected<std::filesystem::path, FileIoFailure> saveBlockFile(const ProgramStore& store, const std::filesystem::path& path) {
    const std::filesystem::path written = withExtension(path, kBlockFileExtension);
    auto result = writeFileAtomically(written, blockFileBytes(store));
    if (!result) return unexpected(result.error());
    return written;
}

SizeProblem checkSavedSizes(const Program& program, Edition edition) {
    SizeProblem problem;
    // The whole image size is the header plus the body, compared with the edition's maximum.
    problem.imageSize = kImageHeaderSize + programBodySize(program, edition);
    problem.imageTooLarge = problem.imageSize > maxProgramImage(edition);
    // Each store whose image exceeds kMaxStoreImage adds its default name to the list, separated
    // by ", ".
    auto note = [&](const ProgramStore& store, const std::string& name) {
        if (store.imageSize() > kMaxStoreImage) {
            if (!problem.storesTooLarge.empty()) problem.storesTooLarge += ", ";
            problem.storesTooLarge += name;
        }
    };
    note(program.main, StoreRef::main().defaultName());
    // Functions 1..kFunctionCount are always checked; threads only in editions that have them.
    for (int k = 1; k <= kFunctionCount; ++k) note(program.function(k), StoreRef::function(k)->defaultName());
    if (hasThreads(edition))
        for (int k = 1; k <= kThreadCount; ++k) note(program.thread(k), StoreRef::thread(k)->defaultName());
    return problem;
}

}  // namespace lumio
