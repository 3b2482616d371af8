#pragma once
// The "封包测试" page.
namespace app::PacketTester {

void OnSendClick();

}  // namespace app::PacketTester
