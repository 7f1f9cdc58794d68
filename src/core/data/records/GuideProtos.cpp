/*
 * Ties table columns to the records for loading tips and guide pages, marking which ones refer to
 * texts or sprites.
 */
#include "core/data/records/GuideProtos.h"

#include "core/data/records/References.h"

namespace ProtoData
{

void LoadingProto::Describe(Members<LoadingProto>& m)
{
    m.Column("loading_id", NAMED(LoadingId));
    // A number here, while the resourcename of a guide page is the name of a sprite.
    m.Column("ResourceName", NAMED(ResouceName));
    m.Column("TextName", NAMED(TextNum), To::Text());
}

void IngameGuideProto::Describe(Members<IngameGuideProto>& m)
{
    m.Column("id", NAMED(ID));
    m.Column("tabnameid", NAMED(TabNameId), To::Text());
    m.Column("group", NAMED(Group));
    m.Column("resourcename", NAMED(ResourceName), To::Sprite());
    m.Column("titletextid", NAMED(TitleId), To::Text());
    m.Column("contentsid", NAMED(ContentsId), To::Text());
    m.Column("lefttabidx", NAMED(LeftTabIdx));
}

} // namespace ProtoData
