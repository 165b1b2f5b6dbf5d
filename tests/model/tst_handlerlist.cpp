#include "model/BaseObjectsU.h"

#include <QTest>

namespace {

struct Item
{
    explicit Item(int *destroyed = nullptr) : destroyedCounter(destroyed) {}
    ~Item()
    {
        if (destroyedCounter)
            ++*destroyedCounter;
    }
    int *destroyedCounter;
};

using ItemList = TObjectHandlerList<Item>;

struct Listener
{
    std::vector<QString> *log;
    QString name;
    void first(THandlerList *) { log->push_back(name + QStringLiteral(":first")); }
    void second(THandlerList *) { log->push_back(name + QStringLiteral(":second")); }
    TNotifyEvent firstEvent() { return TNotifyEvent::bind<&Listener::first>(this); }
    TNotifyEvent secondEvent() { return TNotifyEvent::bind<&Listener::second>(this); }
};

// Records what a handler saw of the list and of a watched item.
struct Observer
{
    ItemList *list = nullptr;
    int *destroyed = nullptr;
    std::vector<std::pair<int, int>> seen; // (count, destroyed so far)
    void onChange(THandlerList *sender)
    {
        QCOMPARE(sender, list);
        seen.emplace_back(list->Count(), *destroyed);
    }
};

} // namespace

class TestHandlerList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handlersSeeTheListAfterTheChangeAndBeforeDestruction()
    {
        ItemList list;
        int destroyed = 0;
        Observer observer{&list, &destroyed, {}};
        list.AddHandler(TNotifyEvent::bind<&Observer::onChange>(&observer));

        list.Add(new Item(&destroyed));
        list.Add(new Item(&destroyed));
        list.Delete(0);
        QCOMPARE(observer.seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {1, 0}}));
        QCOMPARE(destroyed, 1);
        QVERIFY(list.Changed());
    }

    void updatingSuppressesHandlersUntilRefresh()
    {
        ItemList list;
        int calls = 0;
        struct C
        {
            int *n;
            void on(THandlerList *) { ++*n; }
        } c{&calls};
        list.AddHandler(TNotifyEvent::bind<&C::on>(&c));

        list.BeginUpdate();
        list.Add(new Item);
        list.Refresh();
        QCOMPARE(calls, 0);
        QVERIFY(list.Changed());
        list.EndUpdate();
        QCOMPARE(calls, 0);
        list.Refresh();
        QCOMPARE(calls, 1);
    }

    void beginUpdateIsAFlagNotACounter()
    {
        ItemList list;
        list.BeginUpdate();
        list.BeginUpdate();
        list.EndUpdate();
        QVERIFY(!list.Updating());
    }

    void clearOnEmptyListLeavesUnchanged()
    {
        ItemList list;
        int calls = 0;
        struct C
        {
            int *n;
            void on(THandlerList *) { ++*n; }
        } c{&calls};
        list.AddHandler(TNotifyEvent::bind<&C::on>(&c));
        list.SetChanged(true);
        list.Clear();
        QVERIFY(!list.Changed());
        QCOMPARE(calls, 0);
    }

    void clearOfThreeItemsNotifiesThreeTimesAndLeavesChanged()
    {
        ItemList list;
        int destroyed = 0;
        for (int i = 0; i < 3; ++i)
            list.Add(new Item(&destroyed));
        list.SetChanged(false);
        int calls = 0;
        struct C
        {
            int *n;
            void on(THandlerList *) { ++*n; }
        } c{&calls};
        list.AddHandler(TNotifyEvent::bind<&C::on>(&c));
        list.Clear();
        QCOMPARE(calls, 3);
        QCOMPARE(destroyed, 3);
        QVERIFY(list.Changed());
        QCOMPARE(list.Count(), 0);
    }

    void deleteHandlerRemovesEveryRegistrationOfTheMethod()
    {
        std::vector<QString> log;
        Listener a{&log, QStringLiteral("a")};
        Listener b{&log, QStringLiteral("b")};
        THandlerList list;
        list.AddHandler(a.firstEvent());
        list.AddHandler(a.secondEvent());
        list.AddHandler(a.firstEvent());
        list.AddHandler(b.firstEvent());
        list.AddHandler(b.secondEvent());

        list.Refresh();
        QCOMPARE(log.size(), size_t(5));

        // Removing a's "first" also removes b's: only the method counts.
        log.clear();
        list.DeleteHandler(a.firstEvent());
        list.Refresh();
        QCOMPARE(log, (std::vector<QString>{QStringLiteral("a:second"), QStringLiteral("b:second")}));

        // Removing something not registered changes nothing.
        list.DeleteHandler(a.firstEvent());
        QCOMPARE(list.HandlerCount(), 2);
    }

    void extractNotifiesWithoutDestroying()
    {
        ItemList list;
        int destroyed = 0;
        auto *item = new Item(&destroyed);
        list.Add(item);
        list.SetChanged(false);
        QCOMPARE(list.Extract(item), item);
        QVERIFY(list.Changed());
        QCOMPARE(destroyed, 0);
        delete item;
    }

    void destroyingAListCallsNoHandler()
    {
        int calls = 0;
        struct C
        {
            int *n;
            void on(THandlerList *) { ++*n; }
        } c{&calls};
        int destroyed = 0;
        {
            ItemList list;
            list.Add(new Item(&destroyed));
            list.Add(new Item(&destroyed));
            list.AddHandler(TNotifyEvent::bind<&C::on>(&c));
        }
        QCOMPARE(calls, 0);
        QCOMPARE(destroyed, 2);
    }

    void indexOutsideTheListRaisesTheListError()
    {
        ItemList list;
        QVERIFY_THROWS_EXCEPTION(EListError, list.Items(0));
    }
};

QTEST_GUILESS_MAIN(TestHandlerList)
#include "tst_handlerlist.moc"
