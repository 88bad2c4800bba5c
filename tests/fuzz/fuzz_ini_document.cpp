// Parses any bytes as a settings file, reads every key of every section, then sets and removes
// keys with hostile values and checks that each edit does exactly what it says and nothing else.
#include "tests/fuzz/ini_oracle.h"

using namespace fuzzing;

namespace {

void checkSet(const ini::Document& before, const Snapshot& seen, const QByteArray& section, const QByteArray& key,
              const QByteArray& value, ini::Document* after)
{
    after->set(section, key, value);
    bool found = false;
    if (after->value(section, key, &found) != readBack(value) || !found)
        fail("a written value does not read back", section + "/" + key + "=" + value);
    othersKept(seen, *after, section, key);
    bool existed = false;
    before.value(section, key, &existed);
    linesKept(before.text(), after->text(), existed ? 1 : 0);
    // Writing the same value again changes nothing.
    ini::Document again(after->text());
    again.set(section, key, value);
    if (again.text() != after->text())
        fail("a repeated write changed the file", section + "/" + key);
}

void checkRemove(const ini::Document& before, const Snapshot& seen, const QByteArray& section, const QByteArray& key,
                 ini::Document* after)
{
    after->remove(section, key);
    bool existed = false;
    before.value(section, key, &existed);
    if (!existed) {
        if (after->text() != before.text())
            fail("removing a missing key changed the file", section + "/" + key);
        return;
    }
    if (before.text().count('\n') - after->text().count('\n') > 1)
        fail("a removal took more than one line", section + "/" + key);
    othersKept(seen, *after, section, key);
    linesKept(before.text(), after->text(), 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Choices choices(data, size);
    const unsigned ops = choices.next() % 6;
    struct Op {
        unsigned kind, section, key, value, cutStart, cutLength;
    };
    Op plan[6];
    for (unsigned i = 0; i < ops; ++i)
        plan[i] = {choices.next(), choices.next(), choices.next(), choices.next(), choices.next(2), choices.next()};
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(choices.remaining()));

    ini::Document doc(text);
    // Every key the program reads, in the program's section.
    int count = 0;
    const SettingKey* keys = settingKeys(&count);
    for (int i = 0; i < count; ++i)
        doc.value("Software\\Kelvo", keys[i].name);

    for (unsigned i = 0; i < ops; ++i) {
        const Op& op = plan[i];
        const Snapshot seen = snapshot(doc);
        const QByteArray section = sectionName(op.section);
        const QByteArray key = keyName(op.key);
        ini::Document after(doc.text());
        if (op.kind % 4 == 0) {
            checkRemove(doc, seen, section, key, &after);
        } else {
            // Half the values are cut out of the input itself, the rest come from the hostile list.
            const QByteArray value = (op.kind % 4 == 1) ? text.mid(op.cutStart % (text.size() + 1), op.cutLength)
                                                        : hostileValue(op.value);
            checkSet(doc, seen, section, key, value, &after);
        }
        doc = after;
    }
    return 0;
}
