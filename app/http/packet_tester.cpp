#include "app/http/packet_tester.h"

namespace app::PacketTester {

void OnSendClick() {}

}  // namespace app::PacketTester
