#pragma once
// TSimpleObjectBroker: a list of application-server addresses a connection can choose from
// instead of its own Address. GetComputerForGUID answers the next server that has not failed;
// SetConnectStatus records a failure, so a retry goes to another server.
#include <string>
#include <vector>

#include "qmx/toolkit/Component.h"

namespace qmx {

class TSimpleObjectBroker : public TComponent {
    QMX_CLASS(TSimpleObjectBroker, TComponent)

public:
    explicit TSimpleObjectBroker(TComponent* owner);

    // Servers, in order; a server that failed is skipped until Reset.
    void AddServer(const AnsiString& computerName, int port, bool enabled = true);
    void ClearServers();
    int ServerCount() const { return static_cast<int>(servers_.size()); }

    bool LoadBalanced() const { return loadBalanced_; }
    void SetLoadBalanced(bool balanced) { loadBalanced_ = balanced; }

    // The address of the first enabled server that has not failed; raises EBrokerError ("No
    // server available") when there is none.
    AnsiString GetComputerForGUID(const AnsiString& guid);
    // The port of the server last answered by GetComputerForGUID (0 before).
    int GetPortForComputer(const AnsiString& computerName) const;
    // A failed connection marks its server so the next request skips it.
    void SetConnectStatus(const AnsiString& computerName, bool success);
    void Reset();

private:
    struct Server {
        AnsiString ComputerName;
        int Port = 211;
        bool Enabled = true;
        bool Failed = false;
    };
    std::vector<Server> servers_;
    bool loadBalanced_ = false;
};

class EBrokerError : public Exception {
public:
    using Exception::Exception;
};

} // namespace qmx
