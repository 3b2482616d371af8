#pragma once
// Cookie lists ("a=1; b=2;") and the per-user WinInet cookie store that both request
// routines share.
#include <optional>
#include <string_view>

#include "common/text.h"

namespace app {

using qm::Text;

// The store's cookie text for a URL or a bare host ("http://" unless the argument starts with
// "https://"); read in full whatever its size. With a name: that cookie's value (names
// compare whole, ignoring case), empty when it is absent.
Text GetStoreCookies(std::string_view urlOrHost, std::optional<std::string_view> name = std::nullopt);

// Writes each name=value item of the list into the store, names and values trimmed. An item
// whose value is empty or "deleted" removes that cookie from the store instead.
void SetStoreCookies(std::string_view urlOrHost, std::string_view list);

// The value of the list's item of that name (names compare whole, ignoring case), or nothing.
std::optional<Text> CookieItemValue(std::string_view list, std::string_view name);

// Merges `newList` into `oldList` item by item (a new item replaces the old item of the same
// name, ignoring case, or is appended). Items ending with "=" or "=deleted" are dropped; when
// `dropped` is given they are added to it as "name=;" items. The result, in the normal form
// "a=1; b=2;", is returned and left in `oldList`; `newList` is left trimmed and ";"-terminated.
Text MergeCookies(Text& oldList, Text& newList, Text* dropped = nullptr);

}  // namespace app
