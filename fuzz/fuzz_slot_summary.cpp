// Reads arbitrary bytes as a saved-game file the way the save-slot screen summarises it: the
// reader stays inside the bytes it has and yields a summary whatever the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "screens/SaveSlotSummary.h"
#include "world/WFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::quiet();
  WFile in;
  in.openFromMemory(data, size);
  const SlotSummary slot = readSlotSummary(&in);
  if (in.getReadPosition() > size) std::abort();
  if (!slot.exists && (slot.maxHP != 0 || slot.powerups != 0)) std::abort();
  if (slotCountText(slot).size() > 11) std::abort();
  return 0;
}
