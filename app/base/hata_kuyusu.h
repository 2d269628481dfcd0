// Background error sink: errors of work the user must not be disturbed by
// (print planning after a commit, a failed clean-up) are kept here instead of
// being shown. The last 50 are kept, oldest dropped first. Never throws.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/base/saat.h"

namespace tabvela::base {

struct ArkaPlanHatasi {
  std::string kaynak;
  std::string mesaj;
  ZamanMs zaman;
};

void hataBildir(const std::string& kaynak, const std::string& mesaj);
// An error's text: its what(), a thrown text as it is, else "bilinmeyen hata".
std::string hataMetni(std::exception_ptr hata);
// The message is the error's what(), a thrown text as it is, else
// "bilinmeyen hata".
void hataBildir(const std::string& kaynak, std::exception_ptr hata);
// A failure handler that records what it receives under `kaynak`.
std::function<void(std::exception_ptr)> yut(std::string kaynak);
std::vector<ArkaPlanHatasi> sonHatalariAl();  // newest last
// One receiver also called for every record (empty: none).
void hataAlicisiAyarla(std::function<void(const std::string& kaynak, const std::string& mesaj)> alici);
void hatalariTemizle();  // tests

}  // namespace tabvela::base
