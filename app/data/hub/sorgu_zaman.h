// Times between the backend and screens that work in the local text form
// ("YYYY-MM-DD HH:MM:SS", UTC): the backend answers ISO text, bounds go back
// to it as ISO text.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tabvela::data::hub {

// A backend time in the local form: the UTC ISO text cut to 19 characters
// with "T" as a blank; an unreadable value comes back unchanged, an empty
// one as "".
std::string yerelZamanMetni(std::string_view sunucu);
// A local-form bound for the backend: the first blank as "T", "Z" appended.
std::string sunucuZamanMetni(std::string_view yerel);

// The named text columns of every row in the local form (other values, null
// included, are left as they are).
void zamanlariYerellestir(nlohmann::json& satirlar, std::initializer_list<const char*> kolonlar);

}  // namespace tabvela::data::hub
