/*
 * Turns a table's bill and the current time into what its card shows, keeping no state between
 * calls. masaDurumu picks one state, and the strip, badge and time texts follow from it, so a
 * caller passes the same bill and simdi to masaDurumu and masaSureMetni. Thresholds and time texts
 * both count whole minutes through gecen. Tab choice and card widths depend on counts and sizes
 * alone.
 */
#include "app/screens/adisyon/masa_karti.h"

#include <algorithm>
#include <cmath>

#include "app/base/tarih.h"

namespace tabvela::screens::adisyon {
namespace {

// Rounds down, so 39 minutes 59 seconds is still 39. Unreadable text and a time later than simdi
// both give 0.
int64_t gecen(const std::string& utc, base::ZamanMs simdi) {
  const auto t = base::utcMetinDate(utc);
  if (!t) return 0;
  const auto d = static_cast<int64_t>(std::floor(static_cast<double>(simdi - *t) / 60'000));
  return std::max<int64_t>(0, d);
}

}  // namespace

int64_t AcikMasa::net() const { return std::max<int64_t>(0, brut - iskonto); }
int64_t AcikMasa::kalan() const { return std::max<int64_t>(0, net() - odenen); }

int64_t sessizDakika(const AcikMasa& m, base::ZamanMs simdi) {
  // An unreadable line time falls back to the opening; passed on to gecen it would count as 0
  // minutes and hide the inactivity.
  return gecen(m.sonKalemAt && base::utcMetinDate(*m.sonKalemAt) ? *m.sonKalemAt : m.acildiAt, simdi);
}

MasaDurumu masaDurumu(const MasaKartGirdisi& g, base::ZamanMs simdi) {
  if (!g.acik) return MasaDurumu::Bos;
  const AcikMasa& m = *g.acik;
  // A bill without acanUser is not locked for anyone.
  if (m.acanUser && *m.acanUser != g.benimId && !g.tumMasalariGor) return MasaDurumu::Kilitli;
  const int64_t sessiz = sessizDakika(m, simdi);
  if (g.esik.kirmizi && sessiz >= *g.esik.kirmizi) return MasaDurumu::Kritik;
  // Stands between the two thresholds: with the defaults 40 and 80, unsent lines outrank 50 quiet
  // minutes but not 85.
  if (m.gonderilmemis > 0) return MasaDurumu::Taslak;
  if (g.esik.sari && sessiz >= *g.esik.sari) return MasaDurumu::Sessiz;
  // A bill paid in full has kalan 0 and falls through to the ready check.
  if (m.odenen > 0 && m.kalan() > 0) return MasaDurumu::Kismi;
  if (m.hazir > 0) return MasaDurumu::Hazir;
  return MasaDurumu::AcikSiparis;
}

std::string seritMetni(MasaDurumu d) {
  switch (d) {
    case MasaDurumu::Kilitli: return "Kilitli";
    case MasaDurumu::Kritik: return "Kritik Süre";
    case MasaDurumu::Taslak: return "Kaydedilmedi";
    case MasaDurumu::Sessiz: return "Hareketsiz";
    case MasaDurumu::Kismi: return "Kısmi Ödendi";
    case MasaDurumu::Hazir: return "Mutfak Hazır";
    default: return "";
  }
}

std::string kompaktRozet(MasaDurumu d) {
  switch (d) {
    case MasaDurumu::Kritik: return "Kritik";
    case MasaDurumu::Taslak: return "Kaydedilmedi";
    case MasaDurumu::Sessiz: return "Hareketsiz";
    case MasaDurumu::Kismi: return "Kısmi";
    case MasaDurumu::Hazir: return "Hazır";
    default: return "";
  }
}

std::string yasEtiketi(int64_t dakika) {
  if (dakika < 0) dakika = 0;
  if (dakika < 60) return std::to_string(dakika) + "dk";
  if (dakika < 24 * 60) return std::to_string(dakika / 60) + "sa";
  if (dakika < 7 * 24 * 60) return std::to_string(dakika / (24 * 60)) + "g";
  return "7g+";
}

std::string dakikaEtiketi(int64_t dakika) {
  if (dakika < 0) dakika = 0;
  if (dakika < 60) return std::to_string(dakika) + " dk";
  if (dakika < 24 * 60) return std::to_string(dakika / 60) + " sa";
  // Exactly seven days still reads "7 g" here, while yasEtiketi already gives "7g+".
  if (dakika <= 7 * 24 * 60) return std::to_string(dakika / (24 * 60)) + " g";
  return "7g+";
}

std::string masaSureMetni(MasaDurumu d, const AcikMasa& m, base::ZamanMs simdi) {
  if (d == MasaDurumu::Bos || d == MasaDurumu::Kilitli) return "";
  if (d == MasaDurumu::Kritik || d == MasaDurumu::Sessiz) {
    const int64_t dk = sessizDakika(m, simdi);
    // 85 minutes stays "85dk" where yasEtiketi would say "1sa"; 130 becomes "2sa".
    return dk < 120 ? std::to_string(dk) + "dk" : yasEtiketi(dk);
  }
  return yasEtiketi(gecen(m.acildiAt, simdi));
}

BosMasaMetni bosMasaMetni(std::optional<int64_t> kapasite) {
  if (kapasite && *kapasite >= 8) return {"Masa Müsait", "VIP Hazır", true};
  return {"Masa Müsait", "Servise Hazır", false};
}

KartOlcusu kartOlcusu(int w) {
  if (w < 600) return {3, std::max(92, (w - 40) / 3)};
  // A width of 600 gives 564 / 227 = 2 columns, each (600 - 48 - 12) / 2 = 270 wide.
  const int sutun = std::min(5, std::max(1, (w - 36) / 227));
  return {sutun, std::min(300, (w - 48 - 12 * (sutun - 1)) / sutun)};
}

AlanSekmeleri alanSekmeleri(size_t n, std::optional<size_t> secili) {
  AlanSekmeleri o;
  for (size_t i = 0; i < std::min<size_t>(n, 5); ++i) o.gorunen.push_back(i);
  // With n above 5 the loop has pushed five tabs, so back() exists. A selection outside the n
  // areas leaves the first five.
  if (n > 5 && secili && *secili >= 5 && *secili < n) o.gorunen.back() = *secili;
  o.fazla = n > 5 ? n - 5 : 0;
  return o;
}

}  // namespace tabvela::screens::adisyon
