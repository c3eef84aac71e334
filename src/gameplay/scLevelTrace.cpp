// The level's members of the per-frame trace line.
#include "gameplay/scLevel.h"

#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "gameplay/cEntity.h"
#include "gameplay/cPlayer.h"

namespace {

// Six significant digits are kept, so 0.1234567 becomes 0.123457 and 1234567 becomes 1.23457e+06,
// which JSON still reads as a number.
std::string number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v == 0 ? 0.0 : v);  // no "-0"

    return buf;
}

// JSON string body: quotes, backslashes and control bytes escaped.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    // The unsigned type matters: with a signed char, UTF-8 bytes from 0x80 up would be negative,
    // pass the below-0x20 test and be escaped as control bytes.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += (char)c;
        }
    }
    return out + "\"";
}

// The entity's own class name, as its saved record names it.
std::string className(const cEntity& e)
{
    // The reference to a polymorphic object yields its dynamic class, not cEntity.
    const char* mangled = typeid(e).name();
    int status = 0;
    // The demangler allocates the result, so it is copied into a string and then freed; on failure
    // it is null, the mangled name is used and the free does nothing.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

}  // namespace

// Returns bare members without outer braces or edge commas, for the caller to place inside an
// object.
std::string scLevel::traceExtra()
{
    std::string s = "\"player\": ";
    if (player) {
        const auto* p = dynamic_cast<const cPlayer*>(player);
        s += "{\"x\": " + number(player->getX()) + ", \"y\": " + number(player->getY()) +
             ", \"hspeed\": " + number(player->getHspeed()) + ", \"yspeed\": " + number(p ? p->getYspeed() : 0) +
             "}";
    } else {
        s += "null";
    }
    // The powerups bit mask is written as one decimal number: bits 1 and 4 together give 5.
    s += ", \"hp\": " + std::to_string(playerHP) + ", \"maxhp\": " + std::to_string(playerMaxHP) +
         ", \"powerups\": " + std::to_string(powerups) + ", \"green\": " + std::to_string(hiddenCubes) +
         ", \"red\": " + std::to_string(hiddenCubesRed) + ", \"view\": " + std::to_string(currentViewID) +
         ", \"special\": " + quoted(specialAction) + ", \"sight\": " + (sightMode ? "true" : "false") +
         ", \"paused\": " + (paused ? "true" : "false") + ", \"dialog\": " + (hasGeneralDialog() ? "true" : "false") +
         ", \"camera\": {\"x\": " + number(cameraX) + ", \"y\": " + number(cameraY) + "}";
    s += ", \"entities\": [";
    for (size_t i = 0; i < entities.size(); ++i) {
        const cEntity* e = entities[i];
        if (i) s += ", ";
        s += "{\"class\": " + quoted(className(*e)) + ", \"x\": " + number(e->getX()) + ", \"y\": " + number(e->getY()) + "}";
    }
    return s + "]";
}
