/*
 * Three component classes model a data set, a data source that points at a set, and a field that
 * names its set, its field name and its display label. None has behaviour of its own: each holds
 * plain members, and its StaticClassInfo publishes them through TClassInfoBuilder, so code that
 * reads properties by name can follow a source to its set and a field to its label. Each object is
 * created with an owner, which holds it as a component.
 */
#pragma once
// A data set, its data source and a persistent field, as far as the framework's controls see
// them: published properties only.
#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/Component.h"

namespace qmx::test {

class TTestDataSet : public TComponent {
    QMX_CLASS(TTestDataSet, TComponent)
public:
    explicit TTestDataSet(TComponent* owner) : TComponent(owner) {}
};

class TTestDataSource : public TComponent {
    QMX_CLASS(TTestDataSource, TComponent)
public:
    explicit TTestDataSource(TComponent* owner) : TComponent(owner) {}
    // A non-owning pointer that stays null until a test assigns it; published as a class property
    // under the same name.
    TComponent* DataSet = nullptr;
};

class TTestField : public TComponent {
    QMX_CLASS(TTestField, TComponent)
public:
    explicit TTestField(TComponent* owner) : TComponent(owner) {}
    TComponent* DataSet = nullptr;
    AnsiString FieldName;
    AnsiString DisplayLabel;
};

inline const TClassInfo& TTestDataSet::StaticClassInfo() {
    // Built once on the first call and chained to TComponent's class info; it adds no properties
    // of its own.
    static const TClassInfo info = TClassInfoBuilder<TTestDataSet>("TTestDataSet", &inherited::StaticClassInfo()).Build();
    return info;
}

inline const TClassInfo& TTestDataSource::StaticClassInfo() {
    static const TClassInfo info = TClassInfoBuilder<TTestDataSource>("TTestDataSource", &inherited::StaticClassInfo())
                                       .Property("DataSet", &TTestDataSource::DataSet)
                                       .Build();
    return info;
}

inline const TClassInfo& TTestField::StaticClassInfo() {
    // Lookups by property name see only these three names, so renaming one here hides that member
    // from them.
    static const TClassInfo info = TClassInfoBuilder<TTestField>("TTestField", &inherited::StaticClassInfo())
                                       .Property("DataSet", &TTestField::DataSet)
                                       .Property("FieldName", &TTestField::FieldName)
                                       .Property("DisplayLabel", &TTestField::DisplayLabel)
                                       .Build();
    return info;
}

} // namespace qmx::test
