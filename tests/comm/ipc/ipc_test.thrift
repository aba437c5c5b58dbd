// The services that the IPC tests and benchmarks call across processes.
namespace cpp ipctest

service Echo {
    binary echo(1: binary data)
    oneway void note(1: string text)
    list<string> notes()
    /// Asks the calling client's Peer service, and answers what it said.
    string askClient(1: string question)
    /// Broadcasts Peer.heard(text) to every client.
    oneway void shout(1: string text)
    /// Never answers.
    void stall()
}

service Peer {
    string answer(1: string question)
    oneway void heard(1: string text)
}
