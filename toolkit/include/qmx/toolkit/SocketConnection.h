#pragma once
// TSocketConnection: the link from a client form to its application server object.
//
// The server object is a late-bound automation object (Dispatch) reached as AppServer. Open
// (Connected := true) asks the server at Address (or Host) and Port for the object of class
// ServerName. An object created in this process can be handed to the connection instead with
// SetAppServer; that is how a client whose server address is the local machine works, and it
// needs no transport.
//
// Remote transport: connecting to another machine is not available in this build; Open raises
// ESocketConnectionError naming the address, so callers report a failed connection instead of
// working on without a server. Closing a connection releases AppServer.
#include "qmx/Variant.h"
#include "qmx/toolkit/Component.h"
#include "qmx/toolkit/Events.h"

namespace qmx {

class TSimpleObjectBroker;

class ESocketConnectionError : public Exception {
public:
    using Exception::Exception;
};

class TSocketConnection : public TComponent {
    QMX_CLASS(TSocketConnection, TComponent)

public:
    explicit TSocketConnection(TComponent* owner);
    ~TSocketConnection() override;

    const AnsiString& Address() const { return address_; }
    void SetAddress(const AnsiString& address);
    const AnsiString& Host() const { return host_; }
    void SetHost(const AnsiString& host);
    int Port() const { return port_; }
    void SetPort(int port);
    const AnsiString& ServerName() const { return serverName_; }
    void SetServerName(const AnsiString& name);
    const AnsiString& ServerGUID() const { return serverGuid_; }
    void SetServerGUID(const AnsiString& guid);
    bool SupportCallbacks() const { return supportCallbacks_; }
    void SetSupportCallbacks(bool support);
    TSimpleObjectBroker* ObjectBroker() const { return broker_; }
    void SetObjectBroker(TSimpleObjectBroker* broker);

    bool Connected() const { return connected_; }
    // While the component is loading the request is kept and carried out in Loaded.
    void SetConnected(bool connected);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // The server object: null until connected or handed over.
    const Variant& AppServer() const { return appServer_; }
    // Hands an object created elsewhere (in process) to the connection; it does not change
    // Connected.
    void SetAppServer(const Variant& server);

    TNotifyEvent BeforeConnect;
    TNotifyEvent AfterConnect;
    TNotifyEvent BeforeDisconnect;
    TNotifyEvent AfterDisconnect;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void DoConnect();
    void DoDisconnect();
    void CheckInactive(const char* what) const;

    AnsiString address_;
    AnsiString host_;
    int port_ = 211;
    AnsiString serverName_;
    AnsiString serverGuid_;
    bool supportCallbacks_ = true;
    TSimpleObjectBroker* broker_ = nullptr;
    bool connected_ = false;
    bool streamedConnected_ = false;
    Variant appServer_;
};

} // namespace qmx
