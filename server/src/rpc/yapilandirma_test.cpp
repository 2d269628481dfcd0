// The backend chooses the same POS configuration profile as the devices'
// local queries: both sides run the one case table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/data/yapilandirma/secim_durumlari.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
namespace ys = data::yap_secim;

// Copies the view into an owned string, as query parameters and the strings cagir returns are
// owned. An absent value stays nullopt, so an expected "no profile" compares equal to cagir's
// nullopt.
std::optional<std::string> belki(std::optional<std::string_view> s) {
  return s ? std::optional<std::string>(std::string(*s)) : std::nullopt;
}

class Yapilandirma : public ::testing::Test {
 protected:
  // GTEST_SKIP returns at once and keeps the test body from running, so a_ is never used without a
  // signed-up account behind it.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
  }
  // The fixture's businesses, with a_ an active member of each.
  void fikstur() {
    auto& y = t_.yonetici();
    for (const char* b : {"b1", "b2", "b3"}) {
      y.calistir("INSERT INTO businesses (id, ad) VALUES ($1, $1)", {std::string(b)});
      y.calistir("INSERT INTO business_members (business_id, user_id, rol, aktif) VALUES ($1, $2, 'garson', 1)",
                 {std::string(b), a_.id});
    }
    // A second default in one business is refused with 23505, as the test below shows, so a
    // default already there would collide with the table's own. Clearing the rows also leaves only
    // PROFILLER to choose from.
    y.calistir("DELETE FROM pos_yapilandirmalari WHERE business_id IN ('b1', 'b2', 'b3')");
    for (const auto& p : ys::PROFILLER)
      y.calistir("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, deleted_at) VALUES ($1, $2, $1, $3, $4)",
                 {std::string(p.id), std::string(p.business), std::to_string(p.varsayilan),
                  p.silinmis ? std::optional<std::string>("2026-01-01 00:00:00") : std::nullopt});
    for (const auto& c : ys::CIHAZLAR)
      y.calistir("INSERT INTO cihazlar (id, business_id, yapilandirma_id) VALUES ($1, $2, $3)",
                 {std::string(c.id), std::string(c.business), belki(c.yapilandirma)});
  }
  // Posts as a_ and returns the id of the first row. A reply that is empty, unreadable or not an
  // array gives nullopt, which stands for "no profile chosen". The status check is an EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  std::optional<std::string> cagir(const std::string& ad, const json& govde) {
    const auto y = t_.istek("POST", "/rest/v1/rpc/" + ad, govde.dump(), a_.erisim);
    EXPECT_EQ(y.durum, 200) << ad << " " << y.govde;
    const auto j = json::parse(y.govde, nullptr, false);
    if (!j.is_array() || j.empty()) return std::nullopt;
    return j[0]["id"].get<std::string>();
  }
  http::TestIstemci t_;
  http::TestKullanici a_;
};

TEST_F(Yapilandirma, DeviceAndBillChooseTheCasesProfile) {
  fikstur();
  for (const auto& d : ys::CIHAZ_DURUMLARI)
    EXPECT_EQ(cagir("cihaz_yapilandirmasi", {{"p_business_id", d.business}, {"p_cihaz_id", d.cihaz}}), belki(d.beklenen))
        << d.business << "/" << d.cihaz;
  for (const auto& d : ys::ADISYON_DURUMLARI) {
    // Cases name a bill only by id, so its business and profile come from ADISYONLAR. The ASSERT
    // below stops the test before a null pointer is read when a case names a bill that is not
    // listed.
    const ys::Adisyon* a = nullptr;
    for (const auto& x : ys::ADISYONLAR)
      if (x.id == d.adisyon) a = &x;
    ASSERT_NE(a, nullptr);
    // A bill with no profile of its own sends an empty string, not null.
    const json govde = {{"p_business_id", a->business},
                        {"p_yapilandirma_id", a->yapilandirma ? json(std::string(*a->yapilandirma)) : json("")}};
    EXPECT_EQ(cagir("yapilandirma_coz", govde), belki(d.beklenen)) << d.adisyon;
  }
}

TEST_F(Yapilandirma, EveryBusinessHasOneDefaultThatCannotBeDeleted) {
  auto& y = t_.yonetici();
  const auto r = y.calistir("SELECT id, ad, servis_akisi FROM pos_yapilandirmalari WHERE business_id = $1 AND varsayilan = 1",
                            {a_.isletme});
  ASSERT_EQ(r.satirSayisi(), 1);  // made with the business at sign-up
  EXPECT_EQ(r.metin(0, 1), "İlk POS ayarı");
  const std::string id = r.metin(0, 0);
  struct D { std::string sql; const char* kod; };
  const D kotu[] = {
      {"INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan) VALUES ($1, 'İkinci', 1)", "23505"},
      {"INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan) VALUES ($1, 'İlk POS ayarı', 0)", "23505"},
      {"INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan) VALUES ($1, '   ', 0)", "23514"},
      {"INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan) VALUES ($1, repeat('a', 61), 0)", "23514"},
  };
  // Each statement must throw: 23505 is PostgreSQL's unique violation, here a second default or a
  // name already used, and 23514 a check violation, here a blank name or one of 61 characters.
  // ADD_FAILURE is reached only when the insert went through.
  for (const auto& d : kotu) {
    try {
      y.calistir(d.sql, {a_.isletme});
      ADD_FAILURE() << d.sql;
    } catch (const db::PgHatasi& e) {
      EXPECT_EQ(e.kod(), d.kod) << d.sql;
    }
  }
  // Deletion is a PATCH that sets deleted_at, sent by the business's own user. P0001 is the
  // SQLSTATE of an exception raised in PL/pgSQL, so the refusal comes from the database.
  const auto sil = t_.istek("PATCH", "/rest/v1/pos_yapilandirmalari?id=eq." + id,
                            json{{"deleted_at", "2026-12-15T12:00:00Z"}}.dump(), a_.erisim);
  EXPECT_EQ(json::parse(sil.govde).value("code", ""), "P0001") << sil.govde;
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
