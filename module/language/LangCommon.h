#pragma once
// What the language side of the module shares: which dispatch-center installation a component
// belongs to (TDesignType), the folder of the language files for the interface code page, and
// single texts looked up in a language file.
//
// Language files lie in <installation>/MultiLanguage/<code>/, the code following the interface
// code page: 936 CHS, 950 CHT, 437 ENG. Every call reads the configuration afresh.
#include <string_view>

#include "language/DesignType.h"
#include "qmx/CodePage.h"

namespace qmx {

// "CHS", "CHT" or "ENG" for the interface code page "936", "950" or "437"; "" for any other.
AnsiString LanguageCodeOf(std::string_view uiCodePage);

// The code page the texts of a language file are read into: the GB2312 interface for CHS, BIG5
// for CHT, the system ANSI code page for anything else.
CodePage LanguageTextCodePage(std::string_view languageCode);

struct TLanguageLocation {
    AnsiString Folder;             // with a trailing delimiter; "" when there is none
    CodePage TextCodePage = 0;     // see LanguageTextCodePage
};

// The language folder and its text code page after the configuration of designType. The folder
// is "" when the installation is unknown (no registry key or path, or a configuration that
// cannot be read), the interface code page has no language, or the folder does not exist.
TLanguageLocation GetLanguageLocation(TDesignType designType);
AnsiString GetLanguageFolder(TDesignType designType);

// The Msg attribute of the first element named key in the language file of className
// (GetLanguageFolder + className + ".Lng"); an empty Msg is a text like any other. defaultText
// when there is no file, no such element or attribute, or the file cannot be read.
AnsiString LookupLangText(TDesignType designType, std::string_view className, std::string_view key,
                          const AnsiString& defaultText);

} // namespace qmx
