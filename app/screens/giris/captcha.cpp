#include "app/screens/giris/captcha.h"

#include <nlohmann/json.hpp>

#include "app/data/sunucu/backend.h"

namespace tabvela::screens::giris {

namespace {
void durdur(ui::ZamanlayiciNo& z) {
  if (z) ui::clearTimer(z);
  z = 0;
}
}  // namespace

CaptchaDenetimi::~CaptchaDenetimi() {
  try {
    durdur(beklemeZamani_);
    durdur(sureZamani_);
  } catch (const std::logic_error&) {
  }
}

void CaptchaDenetimi::bekleyeniBitir(std::optional<std::string> t) {
  durdur(beklemeZamani_);
  if (!bekleyen_) return;
  auto s = *bekleyen_;
  bekleyen_.reset();
  s.coz(std::move(t));
}

ui::Soz<std::optional<std::string>> CaptchaDenetimi::tazeToken() {
  if (sifirla) sifirla();
  if (tutulan_) {
    auto t = std::move(tutulan_);
    tutulan_.reset();
    durdur(sureZamani_);
    return ui::Soz<std::optional<std::string>>::hazir(std::move(t));
  }
  bekleyeniBitir(std::nullopt);  // an older call gives way
  ui::Soz<std::optional<std::string>> s;
  bekleyen_ = s;
  beklemeZamani_ = ui::setTimeout(TOKEN_BEKLEME_MS, [this] {
    beklemeZamani_ = 0;
    bekleyeniBitir(std::nullopt);
  });
  return s;
}

void CaptchaDenetimi::tokenGeldi(std::string token, double sureSn) {
  durdur(sureZamani_);
  if (bekleyen_) {
    // Handed over at once, so never held: the widget starts over for the next request.
    if (sifirla) sifirla();
    bekleyeniBitir(std::move(token));
    return;
  }
  tutulan_ = std::move(token);
  sureZamani_ = ui::setTimeout(sureSn * 1000, [this] {
    sureZamani_ = 0;
    sureDoldu();
  });
}

void CaptchaDenetimi::hataOldu() {
  tutulan_.reset();
  durdur(sureZamani_);
  bekleyeniBitir(std::nullopt);
}

void CaptchaDenetimi::sureDoldu() {
  tutulan_.reset();
  if (sifirla) sifirla();
  bekleyeniBitir(std::nullopt);
}

// ---- the widget -------------------------------------------------------------

namespace {
enum class Durum { bos, bakiyor, tamam };
}

ui::Node Captcha(ui::Ctx& c, const CaptchaProps& pr) {
  using namespace ui;
  auto durum = c.useState(Durum::bos);
  auto hata = c.useState<std::string>("");
  auto& nesil = c.useRef<int>(0);  // answers of a check the widget was reset past are dropped
  auto* n = &nesil;
  auto d = pr.denetim;
  if (d) {
    d->sifirla = [durum, n] {
      ++n->current;
      durum.set(Durum::bos);
    };
  }
  auto isaretle = [durum, hata, d, n]() -> Soz<> {
    if (*durum != Durum::bos || !d) co_return;
    const int benim = ++n->current;
    durum.set(Durum::bakiyor);
    hata.set("");
    const data::sunucu::Cevap r = co_await data::sunucu::backend().islev("dogrulama", std::string(), "GET");
    if (benim != n->current) co_return;
    std::string token;
    double sure = 120;
    if (!r.hata) {
      const auto j = nlohmann::json::parse(r.veri, nullptr, false);
      if (j.is_object() && j.contains("token") && j["token"].is_string()) token = j["token"].get<std::string>();
      if (j.is_object() && j.contains("sure") && j["sure"].is_number()) sure = j["sure"].get<double>();
    }
    if (token.empty()) {
      durum.set(Durum::bos);
      hata.set(r.hata ? (r.hata->message.empty() ? r.hata->code : r.hata->message) : "yanıt okunamadı");
      d->hataOldu();
      co_return;
    }
    durum.set(Durum::tamam);
    d->tokenGeldi(token, sure);
  };
  const bool isaretli = *durum == Durum::tamam;
  return div(cls("captcha"), attr("lang", "tr"), attr("data-tema", pr.koyu ? "dark" : "light"),
             label(cls("captcha-kutu"),
                   input(type("checkbox"), cls("captcha-isaret"), bayrak("checked", isaretli),
                         bayrak("disabled", *durum == Durum::bakiyor), onChange(isaretle)),
                   span("Ben robot değilim"), *durum == Durum::bakiyor ? span(cls("captcha-bekle"), "…") : bos()),
             hata->empty() ? bos() : p(cls("captcha-hata"), style("color:#dc2626"), "Captcha hatası: " + *hata));
}

}  // namespace tabvela::screens::giris
