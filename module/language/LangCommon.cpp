/*
 * Finds where a dispatch-center installation keeps its language files and reads single texts from
 * them. GetLanguageLocation reads the client or server configuration, maps its interface code page
 * to a language code and that code to the code page texts are read in, then builds the folder and
 * checks that it exists. LookupLangText builds on it to open one .Lng file and return an element's
 * Msg attribute. A configuration or file error ends in the empty folder or in the caller's default
 * text.
 */
#include "language/LangCommon.h"

#include <exception>

#include "config/TaskoraINI.h"
#include "language/LangXml.h"
#include "qmx/platform/Paths.h"
#include "qmx/platform/XmlDom.h"

namespace qmx {
namespace {

struct TInstallation {
    AnsiString Folder;
    AnsiString UICodePage;
};

// Server settings come from TTaskoraIniS and dtClient's from TTaskoraIniC; building either may
// throw, and GetLanguageLocation catches that.
TInstallation ReadInstallation(TDesignType designType) {
    if (designType == dtServer) {
        TTaskoraIniS ini;
        return {ini.ServerPath, ini.UICodePage};
    }
    TTaskoraIniC ini;
    return {ini.ClientPath, ini.UICodePage};
}

} // namespace

AnsiString LanguageCodeOf(std::string_view uiCodePage) {
    if (uiCodePage == "936") return "CHS";
    if (uiCodePage == "950") return "CHT";
    if (uiCodePage == "437") return "ENG";
    return {};
}

CodePage LanguageTextCodePage(std::string_view languageCode) {
    if (languageCode == "CHS") return CP_GB2312;
    if (languageCode == "CHT") return CP_BIG5;
    return SystemAnsiCodePage();
}

TLanguageLocation GetLanguageLocation(TDesignType designType) {
    TInstallation installation;
    try {
        installation = ReadInstallation(designType);
    } catch (const std::exception&) {
        // A registry value of the wrong type: no installation to take language files from.
        return {{}, SystemAnsiCodePage()};
    }
    const AnsiString code = LanguageCodeOf(installation.UICodePage);
    // The text code page is set even when no folder follows, so a caller still gets CP_GB2312 for
    // CHS.
    TLanguageLocation location{{}, LanguageTextCodePage(code)};
    // Without an installation folder the files would be looked for wherever the process happens
    // to run; no installation means no language files.
    if (code.empty() || installation.Folder.empty()) return location;
    // A folder X with UICodePage 950 gives X, then MultiLanguage, then CHT, each followed by the
    // path delimiter.
    const AnsiString folder = platform::IncludeTrailingPathDelimiter(installation.Folder) + "MultiLanguage" +
                              platform::PathDelim + code + platform::PathDelim;
    if (platform::DirectoryExists(folder)) location.Folder = folder;
    return location;
}

AnsiString GetLanguageFolder(TDesignType designType) { return GetLanguageLocation(designType).Folder; }

AnsiString LookupLangText(TDesignType designType, std::string_view className, std::string_view key,
                          const AnsiString& defaultText) {
    try {
        const TLanguageLocation location = GetLanguageLocation(designType);
        const AnsiString fileName = location.Folder + AnsiString(className) + ".Lng";
        if (key.empty() || !platform::FileExists(fileName)) return defaultText;
        platform::XmlDocument document;
        if (!document.Load(fileName)) return defaultText;
        const platform::XmlNode element = FindFirstElement(document, key, location.TextCodePage);
        const Variant message = element.GetAttribute("Msg", location.TextCodePage);
        // Only a missing attribute falls back to the default; an empty Msg is returned as it is.
        if (message.IsNull()) return defaultText;
        return message.AsString();
    } catch (const std::exception&) {
        return defaultText;
    }
}

} // namespace qmx
