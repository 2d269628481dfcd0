// A small SMTP client: hands one message to a relay. STARTTLS is used
// whenever the relay offers it (the certificate and host name are checked),
// and a user name and password are sent only over that encrypted channel.
// Errors name the relay's reply, never the message or the password.
#pragma once

#include <cstdint>
#include <string>

namespace tabvela::sunucu::auth {

struct SmtpRelay {
  std::string sunucu;  // host name or address
  uint16_t port = 25;
  std::string kullanici, parola;  // both empty: no AUTH
  std::string gonderen;           // envelope and From address
  int zamanAsimiSn = 20;          // each step, connect included
};

// "host:port" → sunucu and port; false for a malformed address.
bool smtpAdresiAyir(const std::string& adres, std::string& sunucu, uint16_t& port);

// The message as sent: headers (subject encoded for UTF-8) and a base64 body.
std::string smtpIletisi(const std::string& gonderen, const std::string& alici, const std::string& konu,
                        const std::string& govde);

// Delivers to `alici`; throws std::runtime_error when the relay cannot be
// reached or refuses, or when an address holds line breaks or angle brackets.
void smtpGonder(const SmtpRelay& r, const std::string& alici, const std::string& konu, const std::string& govde);

}  // namespace tabvela::sunucu::auth
