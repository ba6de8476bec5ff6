#pragma once
// TfrmBaseGene: the root of the framework's option forms. It owns what depends on neither a run
// mode nor a program: the designed layout (option pages, scheme pane, OK and Cancel), the start-up
// from the host's parameters, the host's services, the application server's object, the company's
// system parameters, the keyboard conventions, coded messages, the host's later parameters and
// the result the controller hands to the host. Descendants specialise it through the virtual
// operations below. The units split by job: BaseGeneHost.cpp (host services, program, system
// parameters), BaseGeneServer.cpp (application server), BaseGeneKeys.cpp (keys, Enter, pages),
// BaseGeneMessages.cpp (message codes and dialogs).
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/QMForm.h"
#include "qmx/Variant.h"
#include "qmx/toolkit/Dialogs.h"

namespace qmx {

class TBitBtn;
class TExtPageControl;
class TF2Button;
class TLabel;
class TMaskEdit;
class TSimpleObjectBroker;
class TSocketConnection;
class TStringList;
class TTabSheet;

// Registers the framework's control classes that the designed layout (the embedded form
// resource) names; every form of the chain does this before it reads its resources, so callers
// need not. Registering again changes nothing.
void RegisterBaseGeneForm();

class TfrmBaseGene : public TQMForm {
    QMX_CLASS(TfrmBaseGene, TQMForm)

public:
    explicit TfrmBaseGene(TComponent* owner);
    ~TfrmBaseGene() override;

    // Reads the form resources of the class chain, then runs OnCreate: the most derived class is
    // complete here, so its resource is part of the chain.
    void AfterConstruction() override;
    // A visible form is hidden before it goes, so that whoever watches its hide event sees every
    // showing end before the destroy event.
    void BeforeDestruction() override;

    // Designed components (from the form resource; null when the resource lacks them).
    TExtPageControl* pgOption = nullptr;
    TTabSheet* tsOption1 = nullptr;
    TTabSheet* tsOption2 = nullptr;
    TLabel* lblToday = nullptr;
    TMaskEdit* edPrintDate = nullptr;
    TF2Button* btnPrintDate = nullptr;
    TBitBtn* btnOk = nullptr;
    TBitBtn* btnCancel = nullptr;
    TSocketConnection* MainMidas = nullptr;
    TSimpleObjectBroker* ObjBroker = nullptr;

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
    AnsiString CaptionText;
    AnsiString ServerClass;
    AnsiString SystemTitle;
    // The company's system parameters, name=value; created by InitFromHost.
    std::unique_ptr<TStringList> SysParams;

    // Sizes of the run-parameter array.
    std::int32_t EnvCount = 0;
    std::int32_t CondCount = 0;
    std::int32_t ExtraRows = 0;
    // "R" for an option form, "B" for a batch form.
    AnsiString JobKind;
    AnsiString DateFields;
    AnsiString MonthFields;
    AnsiString RequiredSpec;
    // Controls after which Enter moves on to the next page.
    std::vector<TWinControl*> PageEndControls;
    AnsiString ControlList;
    std::unique_ptr<TStringList> SchemeDateRules;
    Variant RunParams;

    // Message record: the codes shown or recorded ("E;-1" for an error text), each followed by
    // "; ", and their distinct texts.
    AnsiString MsgCodes;
    AnsiString MsgTexts;

    Variant ServerObject;
    // The server object was created in this process rather than fetched over the connection.
    bool InProcServer = false;

    // Results of a run are shown to the user (true) or only recorded (false).
    bool Interactive = true;
    // The host's parameters asked for an immediate run.
    bool AutoRun = false;
    bool CheckFailed = false;
    bool PageChanging = false;
    bool SystemPageReady = false;
    TWinControl* LastFocused = nullptr;

    // The result the controller hands to the host when the form goes.
    std::int32_t ResultCode = 0;
    Variant ResultData;

    // From the user-rights record.
    bool LookupFlagA = true;
    bool LookupFlagB = true;
    WideString BaseLimitText;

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
    // The user-rights record of the application server: lookup flags and the restriction text.
    void ApplyUserRights(const Variant& rights);

    // The company's system parameter (an empty name reloads the cache and answers empty).
    AnsiString GetSysParam(const AnsiString& name);
    std::int32_t DateStyle();
    AnsiString DateSep();
    // Asks the host's validator (QueryData when query, else CheckValue); false without one.
    bool CallValidator(const AnsiString& table, const AnsiString& key, bool query, Variant& row,
                       const Variant& arguments);
    void SetCaptionText(const AnsiString& text);
    void SetConditionCount(std::int32_t count);
    // F1: the host's help on the program's topic.
    void CallHelp();

    // Message codes "T;nnnnnn;arg;..." (texts from the host).
    AnsiString GetMessageText(const AnsiString& type, const AnsiString& id);
    // Records the code and shows it with OK unless the number is negative; an empty code clears
    // the message record. More than ten arguments raise ERangeError.
    void ShowMessageCode(const AnsiString& code);
    // Records an error text without showing it; an empty text clears the message record.
    void RecordErrorText(const AnsiString& text);
    // Looks up, formats (a formatting error is raised) and shows a message; buttons empty means
    // the type letter's own buttons. Not recorded.
    TModalResult ShowMessageId(const AnsiString& type, const AnsiString& id, const std::vector<Variant>& args,
                               std::int32_t highIndex, TMsgDlgButtons buttons = {});
    TModalResult ShowMessageBox(const AnsiString& text, TMsgDlgType type, TMsgDlgButtons buttons);


    // Event handlers of the designed layout (published: the form resource names them).
    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormShow(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char& key);
    void pgOptionChange(TObject* sender);
    void pgOptionChanging(TObject* sender, bool& allowChange);
    void tsOption2Show(TObject* sender);
    void btnOkClick(TObject* sender);
    void btnCancelClick(TObject* sender);

protected:
    // Virtual operations, in slot order.
    virtual void ArrangeSystemPage();
    virtual void DefineProgram();
    virtual void FillPhrase(TWinControl* control);
    virtual void PrepareDataSets() {}
    virtual void ConnectHostServices();
    virtual bool ApplyHostData(const Variant& data);
    virtual void RightsLoaded() {}
    virtual void ConfigureConnection(TSocketConnection* connection) { (void)connection; }
    virtual bool SchemeOpened() { return true; }
    virtual bool RunHostCommand(std::int32_t command);
    // A state record [rows, values]: accepted when every row names an input control of the form.
    virtual bool ApplyStateRecord(const Variant& record);
    // F2 on a control (lookups come with the condition rows).
    virtual void F2Pressed(Word key, TWinControl* control) { (void)key; (void)control; }

    virtual void ConnectCounters();
    virtual void ConnectLookupWindow();
    void SetProgramCode(const AnsiString& code);
    bool ConnectServer();
    bool OpenServerObject();

    // Values from the database shown in the interface's code page, and back (QmConverter).
    Variant ConvertDBValue(const Variant& value) const;
    Variant RevertDBValue(const Variant& value) const;

    // Creation, show and destruction run the form's own handlers besides the events, which
    // belong to whoever drives the form (the controller hooks them).
    void DoCreate() override;
    void DoShow() override;
    void DoDestroy() override;
    void WndProc(TMessage& message) override;
    // A control that goes is forgotten as the last focused one and as a page end.
    void Notification(TComponent* component, TOperation operation) override;
    // Closing frees the form.
    void DoClose(TCloseAction& action) override;

private:
    // Queues one close request; the form closes and frees itself when the event queue runs.
    void PostCloseRequest();
    void FindDesignedComponents();
    // Enter: the next control, or the next page after a page-end control.
    void EnterPressed(char& key);
    bool IsPageEnd(TWinControl* control) const;
    void FocusFirstOnPage();

    bool closeRequested_ = false;
};

} // namespace qmx
