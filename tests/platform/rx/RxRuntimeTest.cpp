/*
 * Exercises the runtime class system, counted pointers, protocol extensions, arrays, strings,
 * dictionaries and the command stack through small classes declared here. Dog derives from Animal,
 * Stone is unrelated to both, and Sound serves as an extension, so each cast has a case that
 * succeeds and one that fails. Class descriptors and the system registry outlive a single test. A
 * test that attaches an extension or registers a command stack therefore takes it away again
 * before it ends.
 */
#include "Ed/EdCommand.h"
#include "OdArray.h"
#include "RxDictionary.h"
#include "RxObject.h"
#include <gtest/gtest.h>

namespace {

class Animal : public OdRxObject {
  ODRX_DECLARE_MEMBERS(Animal);
};
class Dog : public Animal {
  ODRX_DECLARE_MEMBERS(Dog);
  int barks = 0;
};
class Stone : public OdRxObject {
  ODRX_DECLARE_MEMBERS(Stone);
};
// A protocol extension registered on Animal, found for Dog as its nearest base.
class Sound : public OdRxObject {
  ODRX_DECLARE_MEMBERS(Sound);
};

// Animal gets no way to be created: its descriptor's create() gives null, while createObject()
// throws.
ODRX_NO_CONS_DEFINE_MEMBERS(Animal, OdRxObject)
ODRX_DEFINE_MEMBERS(Dog, Animal)
ODRX_DEFINE_MEMBERS(Stone, OdRxObject)
ODRX_DEFINE_MEMBERS(Sound, OdRxObject)

TEST(RxClass, KindOfCountsDerivedClasses) {
  OdSmartPtr<Dog> dog = Dog::createObject();
  EXPECT_TRUE(dog->isKindOf(Animal::desc()));
  EXPECT_TRUE(dog->isKindOf(OdRxObject::desc()));
  EXPECT_FALSE(dog->isKindOf(Stone::desc()));
  EXPECT_EQ(dog->isA(), Dog::desc());
  EXPECT_EQ(odrxFindClass(L"Dog"), Dog::desc());
  EXPECT_EQ(odrxFindClass(L"NoSuchClass"), nullptr);
  EXPECT_TRUE(Animal::desc()->create().isNull());
  EXPECT_THROW(Animal::createObject(), OdError);
}

TEST(RxSmartPtr, CastFromOtherClassThrowsAndNullStaysNull) {
  OdRxObjectPtr stone = Stone::createObject();
  EXPECT_THROW({ OdSmartPtr<Dog> d(stone); }, OdError_NotThatKindOfClass);
  // EXPECT_THROW checks only the type, so the conversion is repeated to read the error code.
  // Dog::cast below is the quiet form, giving null for the same object.
  try {
    OdSmartPtr<Dog> d(stone);
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
  OdRxObjectPtr none;
  OdSmartPtr<Dog> d(none);
  EXPECT_TRUE(d.isNull());
  EXPECT_TRUE(Dog::cast(stone).isNull());

  OdRxObjectPtr dog = Dog::createObject();
  OdSmartPtr<Animal> a(dog);
  EXPECT_EQ(a.get(), dog.get());
  EXPECT_EQ(dog->numRefs(), 2);
}

TEST(RxSmartPtr, ReleaseDeletesAtZeroAndStaticObjectsAreNotCounted) {
  // Static because a member function of a local class cannot use an automatic variable of the
  // enclosing function. It is reset below so that a repeated run starts from zero.
  static int destroyed = 0;
  struct Counted : OdRxObject {
    ~Counted() override { ++destroyed; }
  };
  destroyed = 0;
  {
    OdRxObjectPtr p(new Counted);
    OdRxObjectPtr q = p;
    EXPECT_EQ(p->numRefs(), 2);
  }
  EXPECT_EQ(destroyed, 1);
  {
    OdStaticRxObject<Counted> s;
    OdRxObjectPtr p(&s);
    // Dropping the last pointer must not delete an object with automatic storage, or its scope
    // would destroy it a second time.
    p.release();
    EXPECT_EQ(destroyed, 1);
  }
  EXPECT_EQ(destroyed, 2);  // by its own scope
}

TEST(RxProtocolExtension, FoundForClassOrNearestBase) {
  OdSmartPtr<Sound> bark = Sound::createObject();
  Animal::desc()->addX(Sound::desc(), bark);
  OdSmartPtr<Dog> dog = Dog::createObject();
  OdSmartPtr<Sound> found = Sound::cast(dog);
  EXPECT_EQ(found.get(), bark.get());
  // The converting constructor consults extensions too, so a Dog becomes a Sound here although
  // neither class derives from the other.
  OdSmartPtr<Sound> viaCtor(dog);
  EXPECT_EQ(viaCtor.get(), bark.get());
  EXPECT_TRUE(Sound::cast(Stone::createObject()).isNull());
  OdSmartPtr<Sound> woof = Sound::createObject();
  // An extension on the class itself wins over one on its base: Dog now gives woof, where Animal's
  // bark was found before.
  Dog::desc()->addX(Sound::desc(), woof);
  EXPECT_EQ(Sound::cast(dog).get(), woof.get());
  Dog::desc()->delX(Sound::desc());
  Animal::desc()->delX(Sound::desc());
  EXPECT_TRUE(Sound::cast(dog).isNull());
}

TEST(OdArrayTest, BoundsAreCheckedAndCopiesShareUntilWritten) {
  OdIntArray a;
  EXPECT_EQ(a.append(7), 0u);
  a.append(8);
  OdIntArray b = a;
  EXPECT_EQ(a.getPtr(), b.getPtr());
  // Writing through b must first give it a buffer of its own, or a[0] would change from 7 to 1.
  b[0] = 1;
  EXPECT_EQ(a[0], 7);
  EXPECT_EQ(b[0], 1);
  EXPECT_THROW(a[2], OdError_InvalidIndex);
  EXPECT_THROW(a.removeAt(5), OdError_InvalidIndex);
  EXPECT_THROW(a.insertAt(3, 0), OdError_InvalidIndex);
  // Inserting at the length (2) appends, while 3 is out of range. remove(8) below takes a value,
  // not an index, turning {7, 8, 9} into {7, 9}.
  a.insertAt(2, 9);
  EXPECT_EQ(a.last(), 9);
  EXPECT_TRUE(a.remove(8));
  EXPECT_EQ(a, (OdIntArray{7, 9}));
  OdIntArray empty;
  EXPECT_THROW(empty.first(), OdError_InvalidIndex);
}

TEST(OdStringTest, Utf8RoundTripAndTextOperations) {
  OdString s("Maß ⌀ 10");
  // Length counts characters, not bytes: the text takes 11 bytes in UTF-8. A lone 0xFF byte is
  // never valid UTF-8 and becomes the replacement character.
  EXPECT_EQ(s.getLength(), 8);
  EXPECT_EQ(s.toUtf8(), "Maß ⌀ 10");
  EXPECT_EQ(OdString("\xff").getAt(0), L'\xFFFD');

  OdString t(L"  Standard$0 ");
  t.trimLeft().trimRight();
  EXPECT_EQ(t, L"Standard$0");
  EXPECT_EQ(t.find(L'$'), 8);
  EXPECT_EQ(t.find(L'#'), -1);
  EXPECT_EQ(t.left(3), L"Sta");
  EXPECT_EQ(t.right(2), L"$0");
  EXPECT_EQ(t.mid(20), L"");
  EXPECT_EQ(t.iCompare(L"STANDARD$0"), 0);
  EXPECT_NE(t.compare(L"STANDARD$0"), 0);
  EXPECT_EQ(OdString(t).makeUpper(), L"STANDARD$0");
  EXPECT_EQ(OdString().format(L"%ls=%d", L"DIMDEC", 4), L"DIMDEC=4");
  EXPECT_THROW(t.getAt(100), OdError_InvalidIndex);
}

TEST(RxDictionaryTest, KeysIgnoreCaseAndIterateInInsertionOrder) {
  OdRxDictionaryPtr d = odrxCreateRxDictionary();
  OdRxObjectPtr a = Stone::createObject(), b = Stone::createObject();
  EXPECT_TRUE(d->putAt(L"Second", a).isNull());
  d->putAt(L"first", b);
  EXPECT_EQ(d->getAt(L"SECOND").get(), a.get());
  // Replacing returns the former object; the entry keeps its first spelling, "Second", and its
  // place before "first".
  EXPECT_EQ(d->putAt(L"second", b).get(), a.get());
  EXPECT_EQ(d->numEntries(), 2u);
  auto it = d->newIterator();
  EXPECT_EQ(it->getKey(), L"Second");
  it->next();
  EXPECT_EQ(it->getKey(), L"first");
  EXPECT_FALSE(it->next());
  d->remove(L"SECOND");
  EXPECT_FALSE(d->has(L"Second"));
  EXPECT_TRUE(d->has(L"FIRST"));
}

class NamedCmd : public OdEdCommand {
public:
  NamedCmd(const wchar_t* g, const wchar_t* n) : m_group(g), m_name(n) {}
  const OdString groupName() const override { return m_group; }
  const OdString globalName() const override { return m_name; }
  const OdString localName() const override { return m_name.left(1) == L"_" ? m_name.mid(1) : m_name; }
  void execute(OdEdCommandContext*) override { ++runs; }
  int runs = 0;

private:
  OdString m_group, m_name;
};

TEST(EdCommandStackTest, AddLookupRemoveAndRegistry) {
  EXPECT_TRUE(odedRegCmds().isNull());
  OdEdCommandStackPtr stack = OdEdCommandStack::createObject();
  odrxSysRegistry()->putAt(ODED_REGISTERED_COMMANDS, stack);
  // Declared after the stack, these commands are destroyed before it, so both must be removed from
  // it before the test ends.
  OdStaticRxObject<NamedCmd> line(L"KY", L"_LINEARDIMENSION"), dim(L"KY", L"_DIM");
  odedRegCmds()->addCommand(&line);
  odedRegCmds()->addCommand(&dim);
  EXPECT_THROW(stack->addCommand(&dim), OdError);
  EXPECT_EQ(stack->lookupCmd(L"_lineardimension").get(), &line);
  EXPECT_EQ(stack->lookupCmd(L"_DIM", L"OTHER").get(), nullptr);
  // With flags: global names, local names (NamedCmd's is its global name without the underscore) or both.
  const int both = OdEdCommandStack::kGlobalNames | OdEdCommandStack::kLocalNames;
  EXPECT_EQ(stack->lookupCmd(L"_dim", OdEdCommandStack::kGlobalNames, OdString()).get(), &dim);
  // The local name is "DIM", so the underscore form matches only among global names.
  EXPECT_EQ(stack->lookupCmd(L"_dim", OdEdCommandStack::kLocalNames, OdString()).get(), nullptr);
  EXPECT_EQ(stack->lookupCmd(L"dim", both, OdString()).get(), &dim);
  EXPECT_EQ(stack->lookupCmd(L"_DIM", both, L"OTHER").get(), nullptr);
  stack->executeCommand(&line, nullptr);
  EXPECT_EQ(line.runs, 1);
  stack->removeCmd(&line);
  EXPECT_TRUE(stack->lookupCmd(L"_LINEARDIMENSION").isNull());
  // Group names ignore case as well: "ky" removes the KY group, which still holds dim.
  stack->removeGroup(L"ky");
  EXPECT_TRUE(stack->commands().empty());
  odrxSysRegistry()->remove(ODED_REGISTERED_COMMANDS);
  EXPECT_TRUE(odedRegCmds().isNull());
}

}  // namespace
