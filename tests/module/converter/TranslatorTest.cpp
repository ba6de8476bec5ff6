// The translator library binding: conversion quality both ways, the load errors, and the
// library's dictionaries staying loaded for the process.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>
#include <string>

#include "ConverterSetup.h"
#include "language/TranslatorU.h"
#include "qmx/platform/Library.h"

namespace qmx::test {
namespace {

struct QualityCase {
    const char* Simplified;
    const char* Traditional;
};

// Phrases where a character has several Traditional forms, and one that must stay as it is.
const QualityCase kQuality[] = {
    {"发票", "發票"}, {"头发", "頭髮"}, {"后来", "後來"},   {"干部", "幹部"},
    {"面条", "麵條"}, {"皇后", "皇后"}, {"销售发票草稿导出 KLNB07，含税金额 1234.56", "銷售發票草稿導出 KLNB07，含稅金額 1234.56"},
};

TEST(TranslatorTest, ConvertsPhrasesBothWays) {
    const TTranslator translator;
    for (const QualityCase& c : kQuality) {
        SCOPED_TRACE(c.Simplified);
        EXPECT_EQ(translator.TranslateGBToBig5(Gb(c.Simplified)), Big5(c.Traditional));
        EXPECT_EQ(translator.TranslateBig5ToGB(Big5(c.Traditional)), Gb(c.Simplified));
    }
    EXPECT_EQ(translator.TranslateGBToBig5(""), "");
    EXPECT_EQ(translator.TranslateBig5ToGB(""), "");
    EXPECT_TRUE(translator.HasGetBIG5Data());
    EXPECT_TRUE(translator.HasGetGBData());
    EXPECT_TRUE(translator.HasSaveOrder());
}

std::optional<std::string> ErrorOf(const char* libraryName) {
    try {
        TTranslator translator(libraryName);
    } catch (const Exception& e) {
        return e.Message();
    }
    return std::nullopt;
}

TEST(TranslatorTest, LoadErrorsNameTheLibraryOrTheMissingEntries) {
    EXPECT_EQ(ErrorOf("QmlanguageMissing.dll"), "Load Library QmlanguageMissing.dll Error!");
    // A library that loads but has no conversion entries (the SDK's own).
    EXPECT_EQ(ErrorOf("qmxsdk.dll"), "Get Library Procedure Address Error!");
}

TEST(TranslatorTest, DictionariesStayLoadedAfterEveryTranslatorIsFreed) {
    std::string path;
    {
        const TTranslator first;
        const TTranslator second;
        EXPECT_EQ(second.TranslateGBToBig5(Gb("发票")), Big5("發票"));
        const platform::HMODULE handle = platform::LoadLibrary(TTranslator::LibraryName);
        path = platform::GetModuleFileName(platform::GetProcAddress(handle, "GBtoBIG5"));
        platform::FreeLibrary(handle);
    }
    ASSERT_FALSE(path.empty());
    void* stillLoaded = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(stillLoaded, nullptr) << path << " was unloaded with the last translator";
    if (stillLoaded) dlclose(stillLoaded);
}

} // namespace
} // namespace qmx::test
