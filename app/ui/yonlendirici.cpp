#include "app/ui/yonlendirici.h"

#include <stdexcept>

#include "app/ui/ayrilma.h"
#include "app/ui/geri.h"
#include "app/ui/hizmetler.h"

namespace tabvela::ui {
namespace {

const Baglam<const RotaBilgisi*> RotaBaglami{nullptr};
const Baglam<Yonlendirici*> YonlendiriciBaglami{nullptr};
struct UstRota {
  std::shared_ptr<const RotaBilgisi> rota;
  int surum = 0;
  bool operator==(const UstRota&) const = default;
};
const Baglam<UstRota> UstRotaBaglami{UstRota{}};
Yonlendirici* etkinYonlendirici = nullptr;

struct CerceveProps {
  std::shared_ptr<const RotaBilgisi> rota;
  EkranFn ekran;
  std::uint64_t no;
  bool ust;
  bool operator==(const CerceveProps&) const = default;
};

Node EkranCercevesi(Ctx&, const CerceveProps& p) {
  return section(cls("ekran"), attr("data-yigin", std::to_string(p.no)), bayrak("hidden", !p.ust),
                 saglayici(RotaBaglami, p.rota.get(), bilesen(p.ekran)));
}

}  // namespace

std::string RotaBilgisi::param(std::string_view ad) const {
  for (const auto& [k, v] : parametreler)
    if (k == ad) return v;
  for (const auto& [k, v] : sorgu)
    if (k == ad) return v;
  return {};
}

std::string RotaBilgisi::adres() const { return Adres{yol, sorgu}.metin(); }

Yonlendirici::Yonlendirici(std::string_view adres, int sira, ui::Islev<void()> degisti)
    : degisti_(std::move(degisti)) {
  yigin_.push_back(giris(adres, sira));
}

Yonlendirici::Giris Yonlendirici::giris(std::string_view adres, int sira) {
  Adres a = adresCoz(adres);
  EkranEslesmesi e = ekranBul(a.yol);
  auto r = std::make_shared<RotaBilgisi>();
  r->yol = a.yol;
  r->sorgu = std::move(a.sorgu);
  r->bulundu = e.ekran != nullptr;
  r->kalip = e.kalip;
  r->parametreler = std::move(e.parametreler);
  return {++sonNo_, sira, std::move(r), e.ekran ? e.ekran : &BulunamadiEkrani};
}

void Yonlendirici::push(std::string_view adres) {
  yigin_.push_back(giris(adres, yigin_.back().sira + 1));
  gecmisEkle(ust().adres(), yigin_.back().sira);
  degisti_();
}

void Yonlendirici::replace(std::string_view adres) {
  int sira = yigin_.back().sira;
  yigin_.back() = giris(adres, sira);
  gecmisDegistir(ust().adres(), sira);
  degisti_();
}

bool Yonlendirici::back() {
  if (!canGoBack()) return false;
  yigin_.pop_back();
  gecmisGeri();
  degisti_();
  return true;
}

void Yonlendirici::gecmisDegisti(std::string_view adres, int sira) {
  const std::string hedef = adresCoz(adres).metin();
  // A back from the page (our own back() has already popped) while a sheet
  // or dialog is open closes that instead; the page has left the screen's
  // history entry, so it is written again and the screen stays.
  if (sira < yigin_.back().sira && geriKatmaninaVer()) {
    gecmisEkle(ust().adres(), yigin_.back().sira);
    degisti_();
    return;
  }
  // Leaving unsaved work: the screen's entry is written again and the
  // screen stays until the user lets it go (then our own back()).
  if (sira < yigin_.back().sira && kaydedilmemisVar() && canGoBack()) {
    gecmisEkle(ust().adres(), yigin_.back().sira);
    kaydetmedenGec([this] { back(); });
    return;
  }
  if (sira > yigin_.back().sira) {
    yigin_.push_back(giris(adres, sira));
  } else {
    while (yigin_.size() > 1 && yigin_.back().sira > sira) yigin_.pop_back();
    // Our own back() already popped; anything else (a reload's older entries,
    // an entry we never had) replaces the top.
    if (yigin_.back().sira != sira || ust().adres() != hedef) yigin_.back() = giris(adres, sira);
  }
  degisti_();
}

namespace {

// The router an instance owns, created on its first render and published
// as the mounted one while it lives.
Yonlendirici* sahipOlunan(Ctx& c, const std::string& adres, int sira, Durum<int> surum) {
  auto& y = c.useRef<std::unique_ptr<Yonlendirici>>();
  if (!y.current)
    y.current = std::make_unique<Yonlendirici>(adres, sira, [surum] { surum.guncelle([](int v) { return v + 1; }); });
  Yonlendirici* yp = y.current.get();
  c.useEffect([yp] {
    etkinYonlendirici = yp;
    return [yp] {
      if (etkinYonlendirici == yp) etkinYonlendirici = nullptr;
    };
  });
  return yp;
}

Node yigin(Yonlendirici* yp) {
  std::vector<Node> ekranlar;
  const auto& yg = yp->yigin();
  for (std::size_t i = 0; i < yg.size(); ++i) {
    const auto& g = yg[i];
    ekranlar.push_back(
        bilesen(EkranCercevesi, CerceveProps{g.rota, g.ekran, g.no, i + 1 == yg.size()}).anahtar(std::to_string(g.no)));
  }
  return div(cls("ekran-yigini"), std::move(ekranlar));
}

}  // namespace

Node EkranYigini(Ctx& c, const EkranYiginiProps& p) {
  Yonlendirici* disaridan = c.useContext(YonlendiriciBaglami);
  c.useContext(UstRotaBaglami);  // re-render on the outer router's navigation
  auto surum = c.useState(0);
  if (disaridan) return yigin(disaridan);
  Yonlendirici* yp = sahipOlunan(c, p.adres, p.sira, surum);
  return saglayici(YonlendiriciBaglami, yp, yigin(yp));
}

Node YonlendiriciKoku(Ctx& c, const YonlendiriciKokuProps& p) {
  auto surum = c.useState(0);
  Yonlendirici* yp = sahipOlunan(c, p.adres, p.sira, surum);
  return saglayici(YonlendiriciBaglami, yp,
                   saglayici(UstRotaBaglami, UstRota{yp->yigin().back().rota, *surum}, p.cocuk));
}

const RotaBilgisi& useUstRota(Ctx& c) {
  const UstRota& u = c.useContext(UstRotaBaglami);
  if (u.rota) return *u.rota;
  return useRota(c);
}

const RotaBilgisi& useRota(Ctx& c) {
  const RotaBilgisi* r = c.useContext(RotaBaglami);
  static const RotaBilgisi kok{.yol = "/"};
  return r ? *r : kok;
}

Yonlendirici& useYonlendirici(Ctx& c) {
  Yonlendirici* y = c.useContext(YonlendiriciBaglami);
  if (!y) throw std::logic_error("useYonlendirici bir EkranYigini içinde çağrılmalı");
  return *y;
}

Yonlendirici* yonlendirici() { return etkinYonlendirici; }

Node BulunamadiEkrani(Ctx& c) {
  auto& y = useYonlendirici(c);
  const auto& r = useRota(c);
  auto* yp = &y;
  return main_(cls("bulunamadi"), attr("data-ekran", "bulunamadi"), h1("Sayfa bulunamadı"),
               p(cls("bulunamadi-yol"), r.yol),
               button(type("button"), onClick([yp] { yp->replace("/"); }), "Ana sayfaya dön"));
}

}  // namespace tabvela::ui
