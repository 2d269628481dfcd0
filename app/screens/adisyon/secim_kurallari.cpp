/*
 * Free functions without lasting state work out what a pick does, what a unit or combo costs and
 * whether it can be added; a pick returns a new selection and leaves the one passed in alone.
 * Selections hold ids only, so names and extras are looked up in the definitions on each call.
 * Option units and combo choices share one path: varsayilanSecim fills the defaults, ilkEksikGrup
 * judges the minimums and seciliSecenekler feeds prices and rows. A combo selection is matched to
 * its slots by position, so both vectors must keep the same order.
 */
#include "app/screens/adisyon/secim_kurallari.h"

#include <algorithm>

#include "app/base/para.h"

namespace tabvela::screens::adisyon {
namespace {

bool icinde(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// A group without an entry reads as an empty selection. The static vector lets that case return a
// reference too; otherwise the reference points into `secim` and must not outlive it.
const std::vector<std::string>& secilenler(const GrupSecimi& secim, const std::string& grup) {
  static const std::vector<std::string> bos;
  const auto it = secim.find(grup);
  return it == secim.end() ? bos : it->second;
}

// Each group's chosen options, in the group's option order.
template <class F>
void seciliSecenekler(const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim, F f) {
  // The definitions drive the loop, not the picks, so the order of picking never reaches the rows
  // and an id that its group does not list is skipped.
  for (const auto& g : gruplar) {
    const auto& s = secilenler(secim, g.id);
    for (const auto& o : g.secenekler)
      if (icinde(s, o.id)) f(g, o);
  }
}

// The result points into the slot's own choices, so it is valid only while `s` is. Null means
// either no pick or an id the slot does not have.
const ComboSecenegi* secenekBul(const ComboSlotu& s, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  for (const auto& c : s.secenekler)
    if (c.id == *id) return &c;
  return nullptr;
}

}  // namespace

bool tekSecimli(const SecimSiniri& s) { return s.max && *s.max == 1; }

std::vector<std::string> secimDegistir(const SecimSiniri& s, const std::vector<std::string>& secili,
                                       const std::string& id) {
  const bool var = icinde(secili, id);
  if (tekSecimli(s)) {
    if (!var) return {id};
    return s.min < 1 ? std::vector<std::string>{} : secili;
  }
  std::vector<std::string> o = secili;
  if (var) {
    o.erase(std::remove(o.begin(), o.end(), id), o.end());
  } else if (!s.max || static_cast<int64_t>(o.size()) < *s.max) {
    o.push_back(id);
  }
  return o;
}

std::string gerekceMetni(const SecimSiniri& s) {
  const bool tek = tekSecimli(s);
  if (s.min >= 1) {
    if (tek) return "birini seç";
    // A range needs two different bounds: 1 and 3 give "1–3 seçim yap", while 2 and 2 fall through
    // to the minimum text, as an unlimited group does.
    if (s.max && *s.max != s.min) return std::to_string(s.min) + "–" + std::to_string(*s.max) + " seçim yap";
    return "en az " + std::to_string(s.min) + " seçim";
  }
  if (tek) return "en fazla 1 seçim (isteğe bağlı)";
  if (s.max) return "en fazla " + std::to_string(*s.max) + " seçim (isteğe bağlı)";
  return "isteğe bağlı";
}

std::string farkEtiketi(int64_t fark) {
  if (fark == 0) return "";
  // The sign is written here and the formatter gets the absolute amount, so -500 becomes "−5 ₺".
  // The minus is the typographic character, not the ASCII hyphen.
  return (fark > 0 ? "+" : "−") + base::formatKurus(fark > 0 ? fark : -fark, {.kurussuz = true});
}

GrupSecimi varsayilanSecim(const std::vector<SecenekGrubu>& gruplar) {
  GrupSecimi o;
  for (const auto& g : gruplar)
    for (const auto& s : g.secenekler) {
      if (!s.varsayilan) continue;
      // The entry is created by the first default, so a group without defaults has no key at all;
      // secilenler reads that as empty.
      o[g.id].push_back(s.id);
      if (tekSecimli(g.sinir)) break;
    }
  return o;
}

// The number of stored ids is what counts against the minimum. The returned index is a position in
// `gruplar`.
std::optional<size_t> ilkEksikGrup(const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim) {
  for (size_t i = 0; i < gruplar.size(); ++i)
    if (gruplar[i].sinir.min >= 1 &&
        static_cast<int64_t>(secilenler(secim, gruplar[i].id).size()) < gruplar[i].sinir.min)
      return i;
  return std::nullopt;
}

bool kalemGecerli(const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim) {
  return !ilkEksikGrup(gruplar, secim);
}

int64_t kalemToplami(int64_t urunFiyat, const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim) {
  int64_t t = urunFiyat;
  seciliSecenekler(gruplar, secim, [&](const SecenekGrubu&, const Secenek& o) { t += o.fiyatFarki; });
  return t;
}

bool eklenebilir(const std::vector<SecenekGrubu>& gruplar, const std::vector<SecenekKalemi>& kalemler) {
  bool gecerliVar = false;
  for (const auto& k : kalemler) {
    if (!k.dahil) continue;
    // Excluded units are skipped before this check, so an incomplete one does not block the
    // others.
    if (!kalemGecerli(gruplar, k.secim)) return false;
    gecerliVar = true;
  }
  return gecerliVar;
}

// Validity plays no part in the count: one valid and one incomplete included unit still read "(2)"
// while eklenebilir says no.
std::string ekleDugmesi(const std::vector<SecenekKalemi>& kalemler) {
  const auto n = std::count_if(kalemler.begin(), kalemler.end(), [](const SecenekKalemi& k) { return k.dahil; });
  return n > 1 ? "Tabvelaya ekle (" + std::to_string(n) + ")" : "Tabvelaya ekle";
}

std::vector<SecenekSatiri> secenekSatirlari(const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim) {
  std::vector<SecenekSatiri> o;
  seciliSecenekler(gruplar, secim,
                   [&](const SecenekGrubu&, const Secenek& s) { o.push_back({s.urunId, s.ad, s.fiyatFarki}); });
  return o;
}

int64_t uyeFiyati(const std::optional<std::string>& fiyatKipi, const GrupUyesi& u) {
  return fiyatKipi && *fiyatKipi == "sabit" ? u.fiyatFarki : u.fiyat;
}

std::vector<std::string> varsayilanUyeler(const SecimSiniri& s, const std::vector<GrupUyesi>& uyeler) {
  std::vector<std::string> o;
  for (const auto& u : uyeler) {
    if (!u.varsayilan) continue;
    o.push_back(u.urunId);
    if (tekSecimli(s)) break;
  }
  return o;
}

bool uyelerEklenebilir(const SecimSiniri& s, size_t seciliSayisi) {
  // The first test matters when the minimum is 0, where an empty selection would otherwise pass.
  return seciliSayisi >= 1 && static_cast<int64_t>(seciliSayisi) >= s.min;
}

UyeSonucu uyeSonucu(const std::vector<GrupUyesi>& uyeler, const std::vector<std::string>& secili) {
  UyeSonucu o;
  // The conditional picks the target list. Walking the members rather than the picks keeps both
  // lists in member order.
  for (const auto& u : uyeler)
    if (icinde(secili, u.urunId)) (u.secenekli ? o.secenekSirasi : o.dogrudan).push_back(u.urunId);
  return o;
}

ComboSecimi comboIlkSecim(const std::vector<ComboSlotu>& slotlar) {
  ComboSecimi o;
  for (const auto& s : slotlar) {
    SlotSecimi secim;
    const ComboSecenegi* c = nullptr;
    if (s.zorunlu() && s.secenekler.size() == 1) {
      c = &s.secenekler[0];
    } else {
      for (const auto& x : s.secenekler)
        if (x.varsayilan && !x.bitti) {
          c = &x;
          break;
        }
    }
    if (c) secim = {c->id, varsayilanSecim(c->zorunluGruplar)};
    // A slot left without a choice still pushes an empty entry; skipping it would shift the later
    // picks onto the wrong slots.
    o.push_back(std::move(secim));
  }
  return o;
}

std::string slotEtiketi(const ComboSlotu& s) {
  if (s.zorunlu() && s.secenekler.size() == 1 && s.secenekler[0].zorunluGruplar.empty()) return "menüye dahil";
  return s.zorunlu() ? "birini seç" : "isteğe bağlı";
}

SlotSecimi slotSec(const ComboSlotu& s, const SlotSecimi& secim, const std::string& secenekId) {
  const ComboSecenegi* c = secenekBul(s, secenekId);
  if (!c || c->bitti) return secim;
  if (secim.secenekId == secenekId) return s.zorunlu() ? secim : SlotSecimi{};
  // The whole entry is replaced because the old option picks belong to the previous product's
  // groups.
  return {c->id, varsayilanSecim(c->zorunluGruplar)};
}

std::optional<std::string> comboEksigi(const std::vector<ComboSlotu>& slotlar, const ComboSecimi& secim) {
  for (size_t i = 0; i < slotlar.size(); ++i) {
    const SlotSecimi bos;
    // Slots past the end of a shorter selection count as empty, so a required one there still
    // blocks.
    const auto& si = i < secim.size() ? secim[i] : bos;
    const ComboSecenegi* c = secenekBul(slotlar[i], si.secenekId);
    // An empty optional slot passes, but once it holds a choice, that product's required groups
    // must be filled as well.
    if ((!c && slotlar[i].zorunlu()) || (c && !kalemGecerli(c->zorunluGruplar, si.secenekler)))
      return slotlar[i].ad + " seçilmedi";
  }
  return std::nullopt;
}

int64_t comboFiyati(int64_t comboFiyat, const std::vector<ComboSlotu>& slotlar, const ComboSecimi& secim) {
  int64_t t = comboFiyat;
  for (const auto& p : comboParcalari(slotlar, secim)) t += p.ekFiyat;
  return t;
}

std::vector<ComboParcasi> comboParcalari(const std::vector<ComboSlotu>& slotlar, const ComboSecimi& secim) {
  std::vector<ComboParcasi> o;
  for (size_t i = 0; i < slotlar.size() && i < secim.size(); ++i) {
    const ComboSecenegi* c = secenekBul(slotlar[i], secim[i].secenekId);
    if (!c) continue;
    // The initializer is positional and must follow the member order of ComboParcasi. The empty
    // braces are `secimler`, and `ekFiyat` starts at the choice's extra before the options are
    // added below.
    ComboParcasi p{c->urunId, c->urunAd, c->prepStation, c->kdvOrani, {}, c->listeFiyat, c->fiyatFarki};
    seciliSecenekler(c->zorunluGruplar, secim[i].secenekler, [&](const SecenekGrubu& g, const Secenek& s) {
      p.secimler.push_back({g.ad, s.ad, s.fiyatFarki});
      p.ekFiyat += s.fiyatFarki;
    });
    o.push_back(std::move(p));
  }
  return o;
}

bool comboKendiliginden(bool secimYapildi, bool gecerli, bool eklendi) { return secimYapildi && gecerli && !eklendi; }

}  // namespace tabvela::screens::adisyon
