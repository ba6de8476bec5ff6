#include "language/TranslatorU.h"

#include <string>
#include <type_traits>

#include "Qmlanguage.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

namespace {

// One more reference on the library's image, never dropped: the dictionaries the library reads
// on its first conversion live as long as the image, and must be read once per process.
void PinForProcess() {
    [[maybe_unused]] static const platform::HMODULE pinned = platform::LoadLibrary(TTranslator::LibraryName);
}

} // namespace

const TClassInfo& TTranslator::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TTranslator>("TTranslator", &inherited::StaticClassInfo()).Build();
    return info;
}

TTranslator::TTranslator(std::string_view libraryName) { LoadLib(libraryName); }

TTranslator::~TTranslator() { FreeLib(); }

void TTranslator::LoadLib(std::string_view libraryName) {
    static_assert(std::is_same_v<ConvertEntry, QmlanguageConvertProc>, "the entries' signature is the library's");
    if (library_) return;
    library_ = platform::LoadLibrary(libraryName);
    if (!library_) throw Exception("Load Library " + std::string(libraryName) + " Error!");
    if (libraryName == LibraryName) PinForProcess();

    gbToBig5_ = reinterpret_cast<ConvertEntry>(platform::GetProcAddress(library_, "GBtoBIG5"));
    big5ToGb_ = reinterpret_cast<ConvertEntry>(platform::GetProcAddress(library_, "BIG5toGB"));
    getBig5Data_ = platform::GetProcAddress(library_, "GetBIG5Data");
    getGbData_ = platform::GetProcAddress(library_, "GetGBData");
    saveOrder_ = platform::GetProcAddress(library_, "SaveOrder");
    if (!gbToBig5_ || !big5ToGb_) {
        // The constructor does not complete, so the destructor will not run: release here.
        FreeLib();
        throw Exception("Get Library Procedure Address Error!");
    }
}

void TTranslator::FreeLib() {
    if (library_) platform::FreeLibrary(library_);
    library_ = nullptr;
    gbToBig5_ = big5ToGb_ = nullptr;
    getBig5Data_ = getGbData_ = saveOrder_ = nullptr;
}

AnsiString TTranslator::Call(ConvertEntry entry, const char* entryName, const AnsiString& text) {
    if (text.empty() || !entry) return text;
    // Enough for every text (the library keeps the number of characters); a larger need is
    // answered with the length and asked again.
    AnsiString result(2 * text.size() + 1, '\0');
    std::size_t length = 0;
    int status = entry(text.data(), text.size(), result.data(), result.size(), &length);
    if (status == QML_BUFFER_TOO_SMALL) {
        result.assign(length + 1, '\0');
        status = entry(text.data(), text.size(), result.data(), result.size(), &length);
    }
    if (status != QML_OK)
        throw Exception(std::string(LibraryName) + " " + entryName + " Error! (status " + std::to_string(status) + ")");
    result.resize(length);
    return result;
}

AnsiString TTranslator::TranslateBig5ToGB(const AnsiString& text) const { return Call(big5ToGb_, "BIG5toGB", text); }

AnsiString TTranslator::TranslateGBToBig5(const AnsiString& text) const { return Call(gbToBig5_, "GBtoBIG5", text); }

} // namespace qmx
