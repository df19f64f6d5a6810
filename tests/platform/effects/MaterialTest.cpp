// Shaders by name, materials and the renderers that hold them.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/effects/Material.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/Renderer.h"
#include "platform/effects/Shader.h"
#include "platform/effects/TrailRenderer.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

using MaterialTest = testing_support::SceneTest;

TEST_F(MaterialTest, ShaderFindGivesRegisteredShadersAndEmptyForUnknownNames) {
    ShaderPtr standard = Shader::Find("Standard");
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->name(), "Standard");
    EXPECT_EQ(Shader::Find("Standard"), standard) << "one shader per name";
    EXPECT_EQ(Shader::Find("Particles/Additive")->desc().blend, BlendMode::Additive);
    // This has to be checked before the Register call below, which adds that very name.
    EXPECT_FALSE(Shader::Find("Custom/Grey")) << "the game's own shaders need registering";
    EXPECT_FALSE(Shader::Find(""));

    Shader::Desc grey;
    grey.greyscale = true;
    ShaderPtr made = Shader::Register("Custom/Grey", grey);
    EXPECT_EQ(Shader::Find("Custom/Grey"), made);
    EXPECT_TRUE(Shader::Find("Custom/Grey")->desc().greyscale);
}

TEST_F(MaterialTest, MaterialKeepsItsShaderWhenTheRegistryIsCleared) {
    Shader::Register("Custom/Grey", {});
    MaterialPtr m = MakeMaterial("pig_body", "Custom/Grey", Color{1, 0.5f, 0.5f, 1});
    ASSERT_TRUE(m->shader);
    // Clearing drops the registry's hold on the shader, but the material has its own pointer and
    // keeps the shader alive.
    Shader::ResetRegistry();
    EXPECT_FALSE(Shader::Find("Custom/Grey"));
    EXPECT_TRUE(Shader::Find("Standard")) << "the engine's own shaders come back";
    ASSERT_TRUE(m->shader);
    EXPECT_EQ(m->shader->name(), "Custom/Grey");

    MaterialPtr unknown = MakeMaterial("odd", "No/Such");
    // An unknown shader name still yields a material, with an empty shader pointer. Code that
    // reads m->shader must therefore test it first, while renderQueue can be asked without one.
    EXPECT_FALSE(unknown->shader);
    EXPECT_EQ(unknown->renderQueue(), 2000);
}

TEST_F(MaterialTest, RenderersOfEveryKindAreFoundWithTheirMaterials) {
    // A character model: a body mesh, a trail and a particle effect below it.
    GameObject* model = GameObject::Create("model");
    auto body = MakeMaterial("body", "Standard");
    auto* r = model->AddComponent<Renderer>(body);
    GameObject* tail = GameObject::Create("tail");
    tail->transform().SetParent(&model->transform());
    tail->AddComponent<TrailRenderer>()->setMaterial(MakeMaterial("trail", "Particles/Additive"));
    GameObject* sparks = GameObject::Create("sparks");
    sparks->transform().SetParent(&model->transform());
    // Sparks is switched off, so it is found below only because the search is told to include
    // inactive objects.
    sparks->SetActive(false);
    sparks->AddComponent<ParticleSystem>();

    EXPECT_EQ(r->material(), body.get());
    auto all = model->GetComponentsInChildren<Renderer>(true);
    // The model's own renderer comes first, then those of its children in the order they were
    // attached. The trail and the particle system count because they are found as Renderers too.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->material()->name, "trail");
    // No material was set on the particle system, so callers walking the list must expect null.
    EXPECT_EQ(all[2]->material(), nullptr);

    // Shared: the copy of a model draws with the same materials.
    GameObject* copy = Instantiate(*model);
    Renderer* copied = copy->GetComponent<Renderer>();
    ASSERT_NE(copied, r);
    // Writing through the copy's material changes the one object both renderers point to, so the
    // original shows the new shader as well.
    copied->material()->shader = Shader::Find("Unlit/Color");
    EXPECT_EQ(r->material()->shader->name(), "Unlit/Color");

    r->setEnabled(false);
    EXPECT_FALSE(r->isVisible());
}

}  // namespace
