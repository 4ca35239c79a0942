/*
 * Checks that a refused store password is asked for once per opening and blocks signing, and that
 * the right one works at the next opening. The two tests are halves of one check: StorePassword
 * starts this program again with an environment variable set, and the SigningTest half does its
 * work only when it sees that variable. Each skips where the other runs.
 */
#include "SigningFixture.h"
#include "documents/CertificateStore.h"
#include "documents/SignatureChoice.h"
#include "documents/windows/frmSelecCertificado.h"
#include "support/Controls.h"
#include "support/Processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QTreeWidget>

// The store logs in once per run, so the password questions are checked in
// a fresh run of this program that does nothing else.
namespace {
const char* kChildVariable = "VELMORA_STORE_PASSWORD_RUN";
}

TEST_F(SigningTest, StorePasswordWrongAnswerGivesUpThenAsksAgainAtTheNextOpening) {
  if (!qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "runs in its own process";
  int asked = 0;
  QString answer = QStringLiteral("mala");
  // Captures by reference, so changing `answer` further down changes what the next question gets.
  setStorePasswordPrompt([&](const QString&) {
    ++asked;
    return std::optional<QString>(answer);
  });

  {
    frmSelecCertificado chooser;
    // A refused password is not a failed load: the window opens with an empty list.
    EXPECT_FALSE(chooser.loadFailed());
    EXPECT_EQ(asked, 1) << "a wrong answer is not asked again";
    EXPECT_EQ(chooser.findChild<QTreeWidget*>(QStringLiteral("ListView1"))->topLevelItemCount(), 0);
  }
  // No signing with a password the store refused (it would try it forever).
  const QString pdf = folder->file(QStringLiteral("12_Esquema.pdf"));
  writePlainPdf(pdf, 1);
  EXPECT_EQ(FirmarPDF(QStringLiteral("puig"), QStringLiteral("X"), QString(), QString(), pdf), 1);
  EXPECT_FALSE(QFile::exists(folder->file(QStringLiteral("12_Esquema-Signat.pdf"))));
  EXPECT_EQ(asked, 1);

  answer = testStore().password;
  {
    frmSelecCertificado chooser;
    EXPECT_EQ(asked, 2);
    // Puig and Serra; the authority has no key and is not offered.
    EXPECT_EQ(chooser.findChild<QTreeWidget*>(QStringLiteral("ListView1"))->topLevelItemCount(), 2);
  }
  EXPECT_EQ(FirmarPDF(QStringLiteral("puig"), QStringLiteral("X"), QString(), QString(), pdf), 0);
  EXPECT_EQ(asked, 2);
}

TEST(StorePassword, QuestionsInAFreshRun) {
  if (qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  // Within the test's own time-out (tests/CMakeLists.txt).
  const ProcessResult child =
      runOwnTests(QStringLiteral("SigningTest.StorePassword*"),
                  ProcessOptions().setEnvironment(env).setMergeChannels().setTimeout(90000));
  ASSERT_TRUE(child.finished) << "the store asked without end";
  const QString output = child.text();
  EXPECT_EQ(child.exitCode, 0) << output.toStdString();
  // Exit code 0 is not enough, since a run whose only test was skipped, or that matched none, ends
  // with 0 too.
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
