#pragma once
// TfrmBaseGene: the root of the framework's option forms. This part holds what the module's
// controller relies on: construction without owner, the host's start and host parameters, the
// result the controller hands to the host, and closing that frees the form. Descendants add the
// program's conditions, run modes and processing through the virtual operations below.
#include <cstdint>

#include "qmx/Variant.h"
#include "qmx/toolkit/Form.h"

namespace qmx {

class TfrmBaseGene : public TForm {
    // The framework's own root form class (with the code converter and the language controller)
    // is not there yet; until it is, the option forms derive from the toolkit's TForm.
    QMX_CLASS(TfrmBaseGene, TForm)

public:
    explicit TfrmBaseGene(TComponent* owner);
    ~TfrmBaseGene() override;

    // Reads the form resources of the class chain, then runs OnCreate: the most derived class is
    // complete here, so its resource is part of the chain.
    void AfterConstruction() override;
    // A visible form is hidden before it goes, so that whoever watches its hide event sees every
    // showing end before the destroy event.
    void BeforeDestruction() override;

    // The host's system object (copied from the controller; created here in stand-alone mode).
    Variant HostObject;
    // The host's services; each stays unassigned when the host does not offer it.
    Variant Counter;
    Variant Validator;
    Variant LookupWindow;
    // Bit value 4: obtain the lookup window.
    Byte ServiceFlags = 0;
    // The host's product identifier, 3 when the host does not tell.
    std::int32_t ProductId = 3;

    // Start parameters [0], [1], [2] and [3]. CompanyId stays empty until the form has been
    // initialised, and so marks that it has been.
    AnsiString UserId;
    AnsiString CompanyId;
    AnsiString DataSource;
    HWND HostWindow = 0;

    AnsiString ModuleFile;
    AnsiString ModuleVersion;
    AnsiString ProgramCode;
    AnsiString ProgramName;
    AnsiString ServerClass;

    // The result the controller hands to the host when the form goes.
    std::int32_t ResultCode = 0;
    Variant ResultData;

    // Results of a run are shown to the user (true) or only recorded (false).
    bool Interactive = true;
    // The host's parameters asked for an immediate run.
    bool AutoRun = false;

    // Message record: the codes shown or recorded ("E;-1" for an error text), each followed by
    // "; ", and their distinct texts.
    AnsiString MsgCodes;
    AnsiString MsgTexts;

    // The full path of the module's library file, right after construction. A file that is no
    // library starts the form at once with fixed test parameters (stand-alone mode).
    void SetModuleFile(const AnsiString& path);
    // ModuleFile names a shared library (".dll" or ".so", without regard to case).
    bool IsLibraryModule() const;

    // Takes the host's start parameters; answers whether the form accepted them. Runs once: on a
    // form whose CompanyId is set it answers false and changes nothing. A form that cannot work
    // queues a request to close itself.
    virtual bool InitFromHost(const Variant& startParams);
    // Applies the host-parameter array [command, [is-state-record, data]]; anything that is not
    // a non-empty array is ignored. Errors are passed on to the caller.
    void ApplyHostParams(const Variant& params);

    // Records the code (shown to the user once the message texts are connected); an empty code
    // clears the message record.
    void ShowMessageCode(const AnsiString& code);
    // Records an error text without showing it; an empty text clears the message record.
    void RecordErrorText(const AnsiString& text);

protected:
    // Connects the host's services and defines the program; every service the host does not
    // answer stays unassigned.
    virtual void ConnectHostServices();
    // The program code from the module's file name, and what depends on it.
    virtual void DefineProgram();
    // Host data that is not a state record: this class accepts none.
    virtual bool ApplyHostData(const Variant& data);
    // A state record [rows, values]: accepted when every row names an input control of the form.
    virtual bool ApplyStateRecord(const Variant& record);
    // A host command above 2 after accepted data; answers whether it ran.
    virtual bool RunHostCommand(std::int32_t command);

    void ConnectCounters();
    void ConnectLookupWindow();
    void SetProgramCode(const AnsiString& code);

    // Closing frees the form.
    void DoClose(TCloseAction& action) override;

private:
    // Queues one close request; the form closes and frees itself when the event queue runs.
    void PostCloseRequest();

    bool closeRequested_ = false;
};

} // namespace qmx
