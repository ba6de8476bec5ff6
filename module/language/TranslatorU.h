#pragma once
// TTranslator: the binding of the outside conversion library Qmlanguage (GB2312 <-> BIG5,
// Simplified <-> Traditional Chinese). The constructor loads the library by its Windows-style
// name through the platform's library search and looks its entries up; GBtoBIG5 and BIG5toGB are
// required, the table tools (GetBIG5Data, GetGBData, SaveOrder) are only looked up.
//
// The library keeps its dictionaries for as long as its image stays loaded. The first successful
// load therefore pins the image for the rest of the process, so that freeing a form (and with it
// its translator) never throws the dictionaries away and the next form does not read them again.
//
//   TTranslator translator;                       // raises when the library is missing
//   AnsiString big5 = translator.TranslateGBToBig5(gbText);
#include <cstddef>
#include <string_view>

#include "qmx/Exception.h"
#include "qmx/platform/Library.h"
#include "qmx/toolkit/Rtti.h"

namespace qmx {

class TTranslator : public TObject {
    QMX_CLASS(TTranslator, TObject)

public:
    // The name the library is loaded by.
    static constexpr const char* LibraryName = "Qmlanguage.dll";

    // Raises Exception "Load Library Qmlanguage.dll Error!" (with the name given) when the library
    // cannot be loaded and "Get Library Procedure Address Error!" when it lacks GBtoBIG5 or
    // BIG5toGB. Only the default library is pinned for the process.
    explicit TTranslator(std::string_view libraryName = LibraryName);
    ~TTranslator() override;

    // The converted text; an empty text comes back empty without a call, and a text comes back
    // unchanged when the entry is missing. Raises Exception when the library reports a failure
    // (its tables could not be loaded), so that a caller never takes an unconverted text for a
    // converted one.
    AnsiString TranslateBig5ToGB(const AnsiString& text) const;
    AnsiString TranslateGBToBig5(const AnsiString& text) const;

    bool Loaded() const { return library_ != nullptr; }
    // The optional entries, as found (null when the library lacks them).
    bool HasGetBIG5Data() const { return getBig5Data_ != nullptr; }
    bool HasGetGBData() const { return getGbData_ != nullptr; }
    bool HasSaveOrder() const { return saveOrder_ != nullptr; }

private:
    using ConvertEntry = int (*)(const char*, std::size_t, char*, std::size_t, std::size_t*);

    void LoadLib(std::string_view libraryName);
    void FreeLib();
    static AnsiString Call(ConvertEntry entry, const char* entryName, const AnsiString& text);

    platform::HMODULE library_ = nullptr;
    ConvertEntry gbToBig5_ = nullptr;
    ConvertEntry big5ToGb_ = nullptr;
    void* getBig5Data_ = nullptr;
    void* getGbData_ = nullptr;
    void* saveOrder_ = nullptr;
};

} // namespace qmx
