#pragma once
// The "封包测试" page: sends the request composed in the page and shows what comes back.
namespace app::PacketTester {

void OnSendClick();

// True while a send of this page waits for its reply. Closing the main window meanwhile is
// safe (the reply is then dropped, and when the program ends the request is given up at
// once), but a close guard may use this to keep the window until the reply is shown.
bool Busy();

}  // namespace app::PacketTester
