#include "app/ui/kok.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>

#include "app/ui/dongu.h"
#include "app/ui/konsol.h"
#include "app/ui/yazici.h"

namespace tabvela::ui {
namespace detay {

// A component instance: its props, hooks, handlers, last output and children.
struct Ornek {
  std::uint32_t no = 0;
  Kok* kok = nullptr;
  Ornek* ebeveyn = nullptr;
  std::shared_ptr<const BilesenTanimi> tanim;
  std::string anahtar;
  std::vector<std::unique_ptr<KancaYuvasi>> kancalar;
  // Handlers of this render, and of the last renders of this instance that
  // reached the page: an event calls the closure of the page render it names
  // (even while newer output is held back, or while renders stream in faster
  // than the page applies them), so it does what the user saw. Ids are
  // stable ("<instance>.<n>"), so an unchanged element keeps its markup and a
  // patch leaves it alone; which render's set an event means follows from
  // the number of its page render, each set holding the first page render
  // that carries it. A set superseded before it was shown can never be
  // tapped and is dropped. A page names its renders in order, so a set that
  // ended before the last render named can never be named again and goes; of
  // the rest the newest ESKI_SINIRI stay, and always the oldest, which covers
  // the render the page last named: a burst of keystrokes all name the render
  // the page showed when it began, however many renders they cause. A press
  // naming a render whose set went is refused, so a stale tap never hits
  // another render's closure; a field's input or change carries the field's
  // whole value, so it goes to the nearest older set (or, when none is kept,
  // the oldest one) rather than being lost.
  struct Gosterilen {
    std::uint64_t cizim = 0;
    std::uint64_t son = 0;  // the last page render it was current for; 0 while not known
    std::vector<IsleyiciFn> isleyiciler;
  };
  std::vector<IsleyiciFn> isleyiciler;
  std::uint64_t cizim = 0;  // the first page render with these handlers
  static constexpr std::size_t ESKI_SINIRI = 8;
  std::deque<Gosterilen> eskiler;  // newest first
  // Output: HTML pieces with a child's output between every two of them.
  std::vector<std::string> parcalar;
  std::vector<Ornek*> araCocuklar;  // parcalar.size() - 1 entries once rendered
  std::vector<std::unique_ptr<Ornek>> cocuklar;
  std::vector<Ornek*> aboneler;  // readers of the value this instance provides
  std::vector<EtkiYuvasi*> bekleyenEtkiler;
  bool kirli = true;
  bool cizildi = false;  // after the first render no new hook may appear
};

void kirlet(Ornek* o) {
  if (o && o->kok) o->kok->kirlet(o);
}

void EtkiYuvasi::sok() {
  if (!temizle) return;
  auto t = std::move(temizle);
  temizle = nullptr;
  try {
    t();
  } catch (const std::exception& e) {
    konsolaYaz(std::string("[web] etki temizliği hatası: ") + e.what());
  }
}

namespace {

// A context reader's subscription, dropped at unmount.
struct BaglamYuvasi : KancaYuvasi {
  Ornek* saglayici = nullptr;
  Ornek* okuyucu = nullptr;
  void birak() {
    if (!saglayici) return;
    auto& a = saglayici->aboneler;
    a.erase(std::remove(a.begin(), a.end(), okuyucu), a.end());
    saglayici = nullptr;
  }
  void sok() override { birak(); }
};

// Serialises one instance's tree, matching component nodes to the children
// of its previous render (by key, else by position among unkeyed ones).
class OrnekYazici : public YaziciHedefi {
 public:
  OrnekYazici(Kok& k, Ornek& o, std::vector<std::unique_ptr<Ornek>> eski)
      : k_(k), o_(o), eski_(std::move(eski)) {}

  std::string isleyiciKaydet(const IsleyiciFn& fn) override {
    o_.isleyiciler.push_back(fn);
    // Stable while the instance renders the same handlers in the same
    // order, so an unchanged element keeps its markup between renders.
    char buf[32];
    auto* s = std::to_chars(buf, buf + sizeof buf, o_.no).ptr;
    *s++ = '.';
    s = std::to_chars(s, buf + sizeof buf, o_.isleyiciler.size() - 1).ptr;
    return std::string(buf, s);
  }

  void bilesenYaz(const Node& n, std::string& c) override {
    std::unique_ptr<Ornek> cocuk = eslesen(n);
    Ornek* p = cocuk.get();
    o_.parcalar.push_back(std::move(c));
    c.clear();
    o_.araCocuklar.push_back(p);
    o_.cocuklar.push_back(std::move(cocuk));
    yeniler_.push_back(p);
  }

  std::vector<std::unique_ptr<Ornek>>& artanlar() { return eski_; }
  std::vector<Ornek*>& yeniler() { return yeniler_; }
  std::vector<std::pair<Ornek*, std::shared_ptr<const BilesenTanimi>>>& guncellenecek() { return guncel_; }
  std::vector<std::pair<Ornek*, const Node*>>& yapilacak() { return yap_; }

 private:
  std::unique_ptr<Ornek> eslesen(const Node& n) {
    const auto& t = n.tanim();
    const std::string& k = n.anahtarDegeri();
    if (!k.empty()) {
      // Long keyed lists: look keys up instead of scanning for each child.
      if (!dizinli_) {
        dizinli_ = true;
        for (std::size_t i = 0; i < eski_.size(); ++i)
          if (eski_[i] && !eski_[i]->anahtar.empty()) anahtarli_.emplace(eski_[i]->anahtar, i);
      }
      auto it = anahtarli_.find(k);
      if (it != anahtarli_.end() && eski_[it->second] && eski_[it->second]->tanim->tur() == t->tur()) {
        std::unique_ptr<Ornek> al = std::move(eski_[it->second]);
        guncel_.push_back({al.get(), t});
        return al;
      }
    } else {
      // Unkeyed ones pair up in order within their own kind: a component of
      // another kind appearing or going among them leaves them their instances.
      std::size_t& i = sirasiz(t->tur());
      for (; i < eski_.size(); ++i) {
        auto& e = eski_[i];
        if (!e || !e->anahtar.empty() || e->tanim->tur() != t->tur()) continue;
        std::unique_ptr<Ornek> al = std::move(e);
        ++i;
        guncel_.push_back({al.get(), t});
        return al;
      }
    }
    auto yeni = std::make_unique<Ornek>();
    yeni->anahtar = k;
    yap_.push_back({yeni.get(), &n});
    return yeni;
  }

  Kok& k_;
  Ornek& o_;
  std::vector<std::unique_ptr<Ornek>> eski_;
  std::vector<Ornek*> yeniler_;
  std::vector<std::pair<Ornek*, std::shared_ptr<const BilesenTanimi>>> guncel_;
  std::vector<std::pair<Ornek*, const Node*>> yap_;
  std::unordered_multimap<std::string, std::size_t> anahtarli_;
  bool dizinli_ = false;
  // Where each kind's unkeyed search goes on; few kinds per parent, so a
  // short list beats a hash map on this hot path.
  std::vector<std::pair<const void*, std::size_t>> sirasiz_;
  std::size_t& sirasiz(const void* tur) {
    for (auto& [t, i] : sirasiz_)
      if (t == tur) return i;
    return sirasiz_.emplace_back(tur, 0).second;
  }
};

// Equal texts, compared a word at a time (the module's memcmp goes byte by
// byte, and a page's HTML is tens of kilobytes).
bool ayniMetin(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

Kok*& etkinKok() {
  static Kok* k = nullptr;
  return k;
}

Node ortamliKok(const Ortam& o, Node kok) { return saglayici(OrtamBaglami, o, std::move(kok)); }

}  // namespace
}  // namespace detay

using detay::Ornek;

// ---- Ctx ------------------------------------------------------------------

KancaYuvasi* Ctx::mevcutYuva() {
  if (sira_ < o_.kancalar.size()) return o_.kancalar[sira_++].get();
  return nullptr;
}
void Ctx::yuvaEkle(std::unique_ptr<KancaYuvasi> y) {
  if (o_.cizildi || sira_ != o_.kancalar.size()) throw std::logic_error("kanca sırası çizimler arasında değişti");
  o_.kancalar.push_back(std::move(y));
  ++sira_;
}
void Ctx::etkiPlanla(detay::EtkiYuvasi* y) { o_.bekleyenEtkiler.push_back(y); }
std::uint32_t Ctx::ornekNo() const { return o_.no; }

const BilesenTanimi* Ctx::saglayiciBul(const void* baglam) {
  bool yeni = false;
  auto* y = yuva<detay::BaglamYuvasi>(&yeni);
  Ornek* p = o_.ebeveyn;
  while (p && p->tanim->saglananBaglam() != baglam) p = p->ebeveyn;
  if (y->saglayici != p) {
    y->birak();
    if (p) {
      p->aboneler.push_back(&o_);
      y->saglayici = p;
      y->okuyucu = &o_;
    }
  }
  return p ? p->tanim.get() : nullptr;
}

// ---- Kok ------------------------------------------------------------------

Kok::Kok(ui::Islev<void(const std::string&)> cikis)
    : cikis_(std::move(cikis)), yasiyor_(std::make_shared<bool>(true)) {}

Kok::~Kok() {
  sok();
  *yasiyor_ = false;
  if (detay::etkinKok() == this) detay::etkinKok() = nullptr;
}

Kok* Kok::etkin() { return detay::etkinKok(); }

void Kok::bagla(Node kok, Ortam ortam) {
  sok();
  detay::etkinKok() = this;
  ortam_ = ortam;
  Node n = detay::ortamliKok(ortam_, std::move(kok));
  kok_ = ornekYap(nullptr, n);
  kirli_ = true;
  turSonu();
}

void Kok::sok() {
  if (!kok_) return;
  ornekSok(*kok_);
  kok_.reset();
  etkiler_.clear();
}

std::unique_ptr<Ornek> Kok::ornekYap(Ornek* ebeveyn, const Node& n) {
  auto o = std::make_unique<Ornek>();
  o->no = ++sonNo_;
  o->kok = this;
  o->ebeveyn = ebeveyn;
  o->tanim = n.tanim();
  o->anahtar = n.anahtarDegeri();
  ornekler_[o->no] = o.get();
  return o;
}

Ornek* Kok::bul(std::uint32_t no) const {
  auto it = ornekler_.find(no);
  return it == ornekler_.end() ? nullptr : it->second;
}

void Kok::kirlet(Ornek* o) {
  o->kirli = true;
  kirli_ = true;
  // A handler's change: olay() renders as soon as the handler returns.
  if (planli_ || (isleyicide_ && !ciziliyor_)) return;
  planli_ = true;
  // A fallback for changes outside a host turn (hosts call turSonu
  // themselves), and the next turn for a change made during a render.
  std::weak_ptr<bool> y = yasiyor_;
  dongu().zamanla(0, false, [this, y] {
    if (auto c = y.lock(); c && *c) {
      planli_ = false;
      turSonu();
    }
  });
}

void Kok::tanimGuncelle(Ornek& o, std::shared_ptr<const BilesenTanimi> t) {
  if (o.tanim->esit(*t)) return;
  if (o.tanim->saglananBaglam() && !t->saglananEsit(*o.tanim))
    for (Ornek* a : o.aboneler) a->kirli = true;
  o.tanim = std::move(t);
  o.kirli = true;
}

void Kok::ortamAyarla(const Ortam& o) {
  if (o == ortam_) return;
  ortam_ = o;
  if (!kok_) return;
  auto* s = static_cast<const detay::SaglayiciTanim<Ortam>*>(kok_->tanim.get());
  tanimGuncelle(*kok_, detay::ortamliKok(ortam_, s->cocuk).tanim());
  kirli_ = true;
  turSonu();
}

void Kok::isle(Ornek& o) {
  if (o.kirli) {
    ornekCiz(o);
    return;
  }
  for (auto& c : o.cocuklar) isle(*c);
}

void Kok::ornekCiz(Ornek& o) {
  o.kirli = false;
  o.bekleyenEtkiler.clear();
  Node agac;
  try {
    Ctx c(o, *this);
    agac = o.tanim->ciz(c);
    if (c.sira_ != o.kancalar.size()) throw std::logic_error("kanca sırası çizimler arasında değişti");
    o.cizildi = true;
  } catch (const std::exception& e) {
    // A failing component keeps showing its last output instead of taking
    // the whole page down.
    konsolaYaz(std::string("[web] çizim hatası: ") + e.what());
    o.bekleyenEtkiler.clear();
    for (auto& c2 : o.cocuklar) isle(*c2);
    return;
  }
  if (o.cizim <= gosterilen() && !o.isleyiciler.empty()) {
    o.eskiler.push_front({o.cizim, 0, std::move(o.isleyiciler)});
    while (o.eskiler.size() > 1 && o.eskiler.back().son && o.eskiler.back().son < sonAdlanan_) o.eskiler.pop_back();
    if (o.eskiler.size() > Ornek::ESKI_SINIRI + 1) o.eskiler.erase(o.eskiler.end() - 2);
  }
  o.isleyiciler.clear();
  cizilenler_.push_back(o.no);  // its cizim is known once the page render is sent or not
  std::size_t oncekiBoy = 0;  // this render's output is likely about as long as the last
  for (const auto& p : o.parcalar) oncekiBoy += p.size();
  o.parcalar.clear();
  o.araCocuklar.clear();
  detay::OrnekYazici y(*this, o, std::move(o.cocuklar));
  o.cocuklar.clear();
  std::string c;
  c.reserve(oncekiBoy + 64);
  htmlYaz(agac, c, y);
  o.parcalar.push_back(std::move(c));
  // Children the old render had and this one does not: unmount first, so a
  // replaced child's cleanup runs before its successor's effects.
  for (auto& e : y.artanlar())
    if (e) ornekSok(*e);
  for (auto& [p, t] : y.guncellenecek()) tanimGuncelle(*p, std::move(t));
  for (auto& [p, n] : y.yapilacak()) {
    p->no = ++sonNo_;
    p->kok = this;
    p->tanim = n->tanim();
    ornekler_[p->no] = p;
  }
  for (auto& c2 : o.cocuklar) c2->ebeveyn = &o;
  for (auto& c2 : o.cocuklar) isle(*c2);
  for (auto* e : o.bekleyenEtkiler) etkiler_.push_back({o.no, e});
  o.bekleyenEtkiler.clear();
  atilacak_.push_back(std::move(agac));
}

void Kok::ornekSok(Ornek& o) {
  for (auto& c : o.cocuklar) ornekSok(*c);
  for (auto it = o.kancalar.rbegin(); it != o.kancalar.rend(); ++it) (*it)->sok();
  ornekler_.erase(o.no);
  o.kok = nullptr;
}

void Kok::topla(const Ornek& o, std::string& c) const {
  for (std::size_t i = 0; i < o.parcalar.size(); ++i) {
    c += o.parcalar[i];
    if (i < o.araCocuklar.size()) topla(*o.araCocuklar[i], c);
  }
}

void Kok::etkileriCalistir() {
  auto liste = std::move(etkiler_);
  etkiler_.clear();
  for (auto& [no, y] : liste) {
    if (!bul(no)) continue;  // unmounted by an earlier effect of this batch
    try {
      if (y->temizle) {
        auto t = std::move(y->temizle);
        y->temizle = nullptr;
        t();
      }
      if (y->bekleyen) {
        auto f = std::move(y->bekleyen);
        y->bekleyen = nullptr;
        y->temizle = f();
      }
    } catch (const std::exception& e) {
      konsolaYaz(std::string("[web] etki hatası: ") + e.what());
    }
  }
}

void Kok::turSonu() {
  if (!kok_ || !kirli_ || ciziliyor_) return;
  ciziliyor_ = true;
  kirli_ = false;
  try {
    isle(*kok_);
  } catch (...) {
    ciziliyor_ = false;
    throw;
  }
  std::string yeni;
  yeni.reserve(html_.size() + 64);
  topla(*kok_, yeni);
  ciziliyor_ = false;
  const bool degisti = !detay::ayniMetin(yeni, html_);
  if (degisti) {
    html_ = std::move(yeni);
    ++cizimSayisi_;
  }
  // A render whose page came out the same counts as shown in the page's
  // current one: nothing the user sees tells the two apart.
  for (auto no : cizilenler_)
    if (Ornek* o = bul(no)) {
      o->cizim = cizimSayisi_;
      if (!o->eskiler.empty() && o->eskiler.front().cizim >= o->cizim) o->eskiler.pop_front();
      if (!o->eskiler.empty() && !o->eskiler.front().son) o->eskiler.front().son = o->cizim - 1;
    }
  cizilenler_.clear();
  if (degisti && cikis_) cikis_(html_);
  atilacak_.clear();
  etkileriCalistir();
}

void Kok::yenidenGonder() {
  if (cikis_ && cizimSayisi_ > 0) cikis_(html_);
}

bool Kok::olay(std::string_view hid, const Olay& ol) {
  // "<instance>.<n>"
  std::uint32_t no = 0;
  std::size_t sira = 0;
  const char* s = hid.data();
  const char* son = s + hid.size();
  auto r = std::from_chars(s, son, no);
  if (r.ec != std::errc{} || r.ptr == son || *r.ptr != '.') return false;
  r = std::from_chars(r.ptr + 1, son, sira);
  if (r.ec != std::errc{} || (r.ptr != son && !(r.ptr + 1 == son && *r.ptr == TEKRAR_ISARETI))) return false;
  Ornek* o = bul(no);
  if (!o) return false;
  // A page render the sender does not name means the latest.
  const std::uint64_t cizim = ol.cizim ? ol.cizim : UINT64_MAX;
  sonAdlanan_ = std::max(sonAdlanan_, ol.cizim);
  const bool alanDegeri = ol.tur == "input" || ol.tur == "change";
  const std::vector<IsleyiciFn>* liste = nullptr;
  if (cizim >= o->cizim) liste = &o->isleyiciler;
  for (const auto& e : o->eskiler)
    if (!liste && cizim >= e.cizim) {
      if (alanDegeri || !e.son || cizim <= e.son) liste = &e.isleyiciler;
      break;
    }
  // A page far behind names a render whose set was dropped and whose older
  // ones have gone since: a field's whole value still goes to the oldest set
  // kept, the nearest to what the page showed, instead of losing keystrokes.
  if (!liste && alanDegeri) liste = o->eskiler.empty() ? &o->isleyiciler : &o->eskiler.back().isleyiciler;
  if (!liste || sira >= liste->size()) return false;
  IsleyiciFn f = (*liste)[sira];  // the handler may re-render its own instance
  const bool disarida = !isleyicide_;
  isleyicide_ = true;
  try {
    f(ol);
  } catch (const std::exception& e) {
    konsolaYaz(std::string("[web] işleyici hatası: ") + e.what());
  } catch (...) {
    if (disarida) isleyicide_ = false;
    throw;
  }
  if (disarida) isleyicide_ = false;
  turSonu();
  return true;
}

}  // namespace tabvela::ui
