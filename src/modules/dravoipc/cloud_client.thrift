// Between the local cloud client and the suite's processes, over the library's local sockets.
namespace cpp dravocloud

/// The account that the client has logged in, or none.
struct Account {
    1: bool loggedIn
    2: string userId
    3: string userName
    4: string email
    /// The secret of this login; it changes with every login.
    5: string sessionKey
}

/// Served by the cloud client. A result is a number of qpx::dravo::CallResult.
service CloudClient {
    Account account()
    /// A command line, as the client takes it at its start. A login address shows the login window.
    void cmdNotify(1: list<string> arguments)
    i32 login(1: string userName, 2: string password)
    i32 logout()
    /// Opens the address in the browser, with the session only inside the cloud's domain, and answers the address
    /// as it was opened; empty for one that is no http or https address, which is not opened.
    string openAutoLoginUrl(1: string url)
    i32 setContentSearch(1: bool on)
    bool contentSearch()
}

/// Served by each process that talks to the client: the client broadcasts these to every one.
service CloudEvents {
    oneway void accountChanged(1: Account account)
    /// The login window was closed without a login.
    oneway void loginCanceled()
}
