/*
 * Builds the complete line in memory, with names and values escaped as JSON strings, and writes it
 * in a single call under a lock.
 */
#include "server/src/app/gunluk.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace tabvela::sunucu {
namespace {

void jsonMetin(std::string& o, std::string_view s) {
  o += '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') { o += '\\'; o += static_cast<char>(c); }
    else if (c == '\n') o += "\\n";
    else if (c < 0x20) { char b[8]; std::snprintf(b, sizeof b, "\\u%04x", c); o += b; }
    else o += static_cast<char>(c);
  }
  o += '"';
}

}  // namespace

void gunluk(std::string_view seviye, std::string_view olay, std::initializer_list<GunlukAlani> alanlar) {
  const auto simdi = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(simdi);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char zaman[32];
  std::strftime(zaman, sizeof zaman, "%Y-%m-%dT%H:%M:%SZ", &tm);
  std::string satir = "{\"zaman\":\"";
  satir += zaman;
  satir += "\",\"seviye\":";
  jsonMetin(satir, seviye);
  satir += ",\"olay\":";
  jsonMetin(satir, olay);
  for (const auto& [ad, deger] : alanlar) {
    satir += ',';
    jsonMetin(satir, ad);
    satir += ':';
    jsonMetin(satir, deger);
  }
  satir += "}\n";
  // One lock shared by the callers on all threads, so that two lines never mix.
  static std::mutex kilit;
  std::lock_guard<std::mutex> k(kilit);
  std::fputs(satir.c_str(), stderr);
}

}  // namespace tabvela::sunucu
