#include "app/host/test_host.h"

#include <stdexcept>

#include "app/ui/hizmetler.h"
#include "app/ui/konsol.h"
#include "app/ui/onay.h"

namespace tabvela::host {

ui::ZamanlayiciNo SimuleDongu::zamanla(double ms, bool tekrar, ui::Islev<void()> f) {
  if (ms < 0) ms = 0;
  // An interval of 0 would fire forever inside one instant; browsers clamp too.
  double aralik = tekrar ? (ms < 1 ? 1 : ms) : 0;
  zamanlayicilar_[++sonNo_] = Z{simdi_ + ms, aralik, ++sira_, std::move(f)};
  return sonNo_;
}

void SimuleDongu::iptal(ui::ZamanlayiciNo no) { zamanlayicilar_.erase(no); }

bool SimuleDongu::birSonraki(double sinir) {
  auto en = zamanlayicilar_.end();
  for (auto it = zamanlayicilar_.begin(); it != zamanlayicilar_.end(); ++it)
    if (it->second.zaman <= sinir &&
        (en == zamanlayicilar_.end() || it->second.zaman < en->second.zaman ||
         (it->second.zaman == en->second.zaman && it->second.sira < en->second.sira)))
      en = it;
  if (en == zamanlayicilar_.end()) return false;
  ui::ZamanlayiciNo no = en->first;
  if (en->second.zaman > simdi_) simdi_ = en->second.zaman;
  ui::Islev<void()> f = en->second.f;
  if (en->second.aralik > 0) {
    en->second.zaman += en->second.aralik;
    en->second.sira = ++sira_;
  } else {
    zamanlayicilar_.erase(no);
  }
  f();
  return true;
}

TestHost::TestHost(ui::Node kok, ui::Ortam ortam, std::map<std::string, std::string> depo) : kok_(nullptr) {
  ui::donguAyarla(&dongu_);
  ui::sayfaKoprusuAyarla(this);
  ui::konsolAyarla([this](const std::string& s) { konsol.push_back(s); });
  ui::depoYukle(std::move(depo));
  kok_.bagla(std::move(kok), ortam);
  calis();
}

TestHost::~TestHost() {
  kok_.sok();
  ui::detay::onayKuyrugunuTemizle();
  ui::sayfaKoprusuAyarla(nullptr);
  ui::konsolAyarla(nullptr);
  ui::donguAyarla(nullptr);
}

void TestHost::calis() {
  for (int i = 0; i < 10000 && dongu_.birSonraki(dongu_.simdi()); ++i) kok_.turSonu();
  kok_.turSonu();
}

void TestHost::ilerlet(double ms) {
  const double hedef = dongu_.simdi() + ms;
  while (dongu_.birSonraki(hedef)) kok_.turSonu();
  dongu_.zamaniAyarla(hedef);
  calis();
}

bool TestHost::olay(std::string_view hid, ui::Olay o) {
  if (!o.cizim)
    if (const auto it = okunan_.find(hid); it != okunan_.end()) o.cizim = it->second;
  bool v = kok_.olay(hid, o);
  calis();
  return v;
}

std::string TestHost::hid(std::string_view olay, std::string_view yakin) const {
  const std::string& h = html();
  const std::size_t yer = h.find(yakin);
  if (yer == std::string::npos) throw std::runtime_error("HTML'de yok: " + std::string(yakin));
  const std::string ad = "data-h-" + std::string(olay) + "=\"";
  std::size_t bas = std::string::npos;
  // yakin inside a start tag (an attribute): that tag's own handler.
  const std::size_t lt = h.rfind('<', yer), gt = lt == std::string::npos ? lt : h.find('>', lt);
  if (lt != std::string::npos && yer < gt) {
    bas = h.find(ad, lt);
    if (bas > gt) bas = std::string::npos;
  }
  if (bas == std::string::npos) bas = h.rfind(ad, yer + yakin.size());
  if (bas == std::string::npos) throw std::runtime_error("işleyici yok: " + std::string(yakin));
  bas += ad.size();
  std::string id = h.substr(bas, h.find('"', bas) - bas);
  okunan_[id] = kok_.cizimSayisi();
  return id;
}

bool TestHost::mesaj(std::string_view json, const KokYapici& kokYap) {
  bool v = mesajIsle(kok_, json, kokYap);
  calis();
  return v;
}

void TestHost::yanitla(std::uint64_t no, ui::Yanit y) {
  ui::sayfaYaniti(no, y);
  calis();
}

}  // namespace tabvela::host
