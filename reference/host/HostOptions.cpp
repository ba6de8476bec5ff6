/*
 * Turns qmxhost's argument list into HostOptions, an error text or a help request. A single Parser
 * type declares every QCommandLineOption, so parsing and HostHelpText describe the same set.
 * ParseHostOptions reads the options in a fixed order and returns at the first bad one, leaving
 * the remaining fields of Options at their defaults. Numbers pass through ToInt, which bounds each
 * one, and Variant values pass through ParseVariant.
 */
#include "HostOptions.h"

#include <QCommandLineParser>
#include <QStringList>

#include "VariantText.h"

namespace qmx::host {

namespace {

// HostHelpText appends this text after Qt's generated option list. It is plain text, so nothing
// ties it to the commands the script runner accepts or to the exit codes in HostOptions.h.
const char* const kScriptHelp = R"(
Script (--script FILE), one command a line, '#' starts a comment. NAME is a component of the
open form (the module's form, or the dialog the module shows); NAME.PROP a published property
path (edName.Text, Font.Charset); "Form" stands for the form itself. Texts are UTF-8; VALUE is a
Variant as below.
  show | hide                 SetVisible(true) / SetVisible(false)
  modal                       ShowModal, prints its answer
  setparams VALUE             SetParams(VALUE), prints its answer
  setparam CODE VALUE         SetParam(CODE, VALUE), prints its answer
  set NAME.PROP TEXT          sets a property ("quoted" for texts with spaces)
  click NAME                  clicks a control
  key NAME KEY                sends a key to a control: Enter, Esc, Tab, F2, Ctrl+Tab, A...
  expect NAME.PROP TEXT       fails unless the property reads TEXT
  print NAME.PROP             prints the property
  dialog TEXT                 fails unless the open dialog is TEXT (a form's name, class or
                              caption; a host dialog's kind: Lookup, Calendar, Phrase, Help)
  answer ANSWER               answers the open dialog: a button (OK, Cancel, Yes...) or modal
                              result of a form; the VALUE a host dialog answers
  close                       closes the module's form as its window's close button does
  free                        FreeForm
  info                        prints GetInfo
  wait MS | process           runs events for MS milliseconds / the events waiting
  screenshot FILE             saves the open form as a PNG
  echo TEXT                   prints TEXT
A dialog the module opens runs the commands that follow until one answers it; without a
script (and offscreen) dialogs are cancelled.

Values: empty null true false 42 2.5 "text" u"wide" [a, b] [1..2: a, b] [0..1, 0..1: a, b, c, d]

Environment: QMX_REGISTRY names the registry files that know the system object's class
(scripts/demo.sh or qmx-make-demo make one). Without it the host uses the demo environment in
QMX_DEMO_DIR (default ~/.local/share/qmx/demo), made there on first use. Without a display Qt
runs offscreen.

Exit status: 0 the form accepted the start parameters, 1 it refused them, 2 an error (options,
loading, a failed request), 3 the script failed.
)";

// The options are members, so the Parser built for help text and the one built for parsing
// register the same list; each call builds its own instance.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{"h", "help"}, "Shows this help."};
    QCommandLineOption user{{"u", "user"}, "Start parameter [0], the user.", "ID"};
    QCommandLineOption company{{"c", "company"}, "Start parameter [1], the company.", "ID"};
    QCommandLineOption dataSource{{"d", "data-source"}, "Start parameter [2], the company's database.", "NAME"};
    QCommandLineOption window{{"w", "window"}, "Start parameter [3], the host's window handle (default 0).", "HANDLE"};
    QCommandLineOption paramCount{"param-count", "Passes only the first N start parameters (0 to 5, default 5).", "N"};
    QCommandLineOption systemObject{"system-object",
                                    "The system object's class (default NorvikWorkCenter.Manager); when it cannot "
                                    "be created, an object that answers no service is used.",
                                    "PROGID"};
    QCommandLineOption noSystemObject{"no-system-object", "Hands the module an object that answers no service."};
    QCommandLineOption setParams{"set-params", "Calls SetParams(VALUE) after Initialize.", "VALUE"};
    QCommandLineOption setParam{"set-param", "Calls SetParam(CODE, VALUE) after Initialize.", "CODE=VALUE"};
    QCommandLineOption modal{"modal", "Shows the form with ShowModal instead of SetVisible(true)."};
    QCommandLineOption hidden{"hidden", "Does not show the form."};
    QCommandLineOption script{{"s", "script"}, "Runs the script after showing the form.", "FILE"};
    QCommandLineOption screenshot{"screenshot", "Saves the shown form as a PNG.", "FILE"};
    QCommandLineOption wait{"wait",
                            "Runs events for MS milliseconds while the form is open (default: until it "
                            "closes when a display is there, else only the waiting events).",
                            "MS"};

    Parser() {
        parser.setApplicationDescription(
            "Loads a module library, hands its controller the host's system object and start parameters, "
            "shows the form and prints every notification and, at the end, the result.");
        parser.addPositionalArgument("MODULE", "The module library, e.g. build/bin/KLNB07C.so.");
        parser.addOptions({help, user, company, dataSource, window, paramCount, systemObject, noSystemObject,
                           setParams, setParam, modal, hidden, script, screenshot, wait});
    }
};

// Accepts only a whole number inside [low, high]. toLongLong fails on text such as "5ms" or "",
// and a number out of range, such as "6" for --param-count, fails the bound check. value is
// written even on failure, so callers read it only after a true answer.
bool ToInt(const QString& text, long long low, long long high, long long& value) {
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= low && value <= high;
}

} // namespace

ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments) {
    Parser p;
    ParsedOptions result;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    // parse, unlike QCommandLineParser::process, neither prints nor ends the program on an unknown
    // option or a missing value; its error text becomes Error, which main reports.
    if (!p.parser.parse(list)) {
        result.Error = p.parser.errorText().toStdString();
        return result;
    }
    // Help is checked before the module path, so --help works without one.
    if (p.parser.isSet(p.help)) {
        result.Help = true;
        return result;
    }
    HostOptions& o = result.Options;
    const QStringList positional = p.parser.positionalArguments();
    // positionalArguments leaves out arguments[0], the program, so exactly one module library must
    // remain.
    if (positional.size() != 1) {
        result.Error = positional.empty() ? "the module library is missing" : "only one module library can be given";
        return result;
    }
    o.ModulePath = positional.front().toStdString();
    if (p.parser.isSet(p.user)) o.UserId = p.parser.value(p.user).toStdString();
    if (p.parser.isSet(p.company)) o.CompanyId = p.parser.value(p.company).toStdString();
    if (p.parser.isSet(p.dataSource)) o.DataSource = p.parser.value(p.dataSource).toStdString();
    long long number = 0;
    if (p.parser.isSet(p.window)) {
        // Both signed and unsigned 32-bit readings of a handle are accepted, from INT32_MIN to
        // UINT32_MAX, and kept in a 64-bit field.
        if (!ToInt(p.parser.value(p.window), INT32_MIN, UINT32_MAX, number)) {
            result.Error = "--window wants a 32-bit window handle";
            return result;
        }
        o.HostWindow = number;
    }
    if (p.parser.isSet(p.paramCount)) {
        if (!ToInt(p.parser.value(p.paramCount), 0, 5, number)) {
            result.Error = "--param-count wants a number from 0 to 5";
            return result;
        }
        o.ParamCount = static_cast<int>(number);
    }
    if (p.parser.isSet(p.systemObject)) o.SystemObjectClass = p.parser.value(p.systemObject).toStdString();
    // This is checked after --system-object, so --no-system-object wins when both are given; the
    // empty class makes HostSession use the object that answers no service.
    if (p.parser.isSet(p.noSystemObject)) o.SystemObjectClass.clear();
    try {
        if (p.parser.isSet(p.setParams)) o.HostParams = ParseVariant(p.parser.value(p.setParams).toStdString());
        if (p.parser.isSet(p.setParam)) {
            const QString text = p.parser.value(p.setParam);
            const auto equals = text.indexOf('=');
            // The text is split at the first '=', so the value may itself contain '='. "7=[1, 2]"
            // gives code 7 and the Variant [1, 2], while "=5" or "x=5" fails because the code must
            // be a 32-bit integer.
            if (equals < 0 || !ToInt(text.left(equals), INT32_MIN, INT32_MAX, number)) {
                result.Error = "--set-param wants CODE=VALUE";
                return result;
            }
            o.HostParam.emplace(static_cast<std::int32_t>(number), ParseVariant(text.mid(equals + 1).toStdString()));
        }
    } catch (const VariantSyntaxError& e) {
        result.Error = e.what();
        return result;
    }
    // This conflict is checked only after the parameters, so a bad --set-params value is reported
    // first.
    if (p.parser.isSet(p.modal) && p.parser.isSet(p.hidden)) {
        result.Error = "--modal and --hidden exclude each other";
        return result;
    }
    if (p.parser.isSet(p.modal)) o.Show = ShowMode::Modal;
    if (p.parser.isSet(p.hidden)) o.Show = ShowMode::Hidden;
    if (p.parser.isSet(p.script)) o.ScriptFile = p.parser.value(p.script).toStdString();
    if (p.parser.isSet(p.screenshot)) o.ScreenshotFile = p.parser.value(p.screenshot).toStdString();
    if (p.parser.isSet(p.wait)) {
        // 0 is allowed: HostSession then skips its event loop and only processes the events
        // already waiting.
        if (!ToInt(p.parser.value(p.wait), 0, INT32_MAX, number)) {
            result.Error = "--wait wants milliseconds";
            return result;
        }
        o.WaitMs = static_cast<int>(number);
    }
    return result;
}

// Builds a fresh Parser only for Qt's option listing, then appends the script help.
std::string HostHelpText() {
    Parser p;
    return p.parser.helpText().toStdString() + kScriptHelp;
}

} // namespace qmx::host
