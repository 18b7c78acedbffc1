// Words a writer confuses with a real word of like sound or spelling, the
// case of a pronoun, verbs of placing and lying, words for counted nouns,
// agreement after either and neither and an apostrophe in a plural; and
// the text a checker must leave alone beside them: the right use of every
// confused word, chemical formulas, names no dictionary holds, units and
// codes. Each fault is found with its correction; no correct sentence is
// flagged.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "components/gramchk/gramchkApi.h"

namespace gramchkconfusion {

// TOLVANE_TEST_DATA has to be defined by the build as a string. The path climbs two folders from
// there and goes down into the installed system files. The closing slash is needed because SetUp
// appends file names directly: without it, "sys" and "gen3mjpa.dat" would run together into one
// name.
const std::string kSys = std::string(TOLVANE_TEST_DATA) + "/../../install/common/sys/";

// One sentence with the verdict expected for it. The fields are plain pointers to literals, so a
// row owns nothing and the table can be extended by adding lines. The first test reads every row;
// the two tests after it bring sentences of their own, since they count findings and do not
// compare corrections.
struct Row {
    // Groups rows for the printed summary and is never compared with the names the checker gives
    // its findings: a "sound alike" row passes if the right correction comes, whatever the finding
    // is called. The text is the key of the tally, so a kind spelt differently in one row makes a
    // separate line in the summary and no failure.
    const char* kind;
    // Passed to the checker whole, in a single call. The spans of the findings are applied to this
    // text as byte offsets, so it must stay exactly what the checker was given.
    const char* sentence;
    // The whole sentence after one correction of one finding, not after all of them. That is why a
    // row with two faults has only one mended: "We bought ripe banana's and orange's." expects
    // "bananas" but keeps "orange's". A change to several words must come as one correction: "Me
    // and him" at the start of a sentence, 10 characters, has to be replaced by "He and I" in one
    // piece.
    const char* corrected;  // nullptr for a correct sentence
};

// Rows are independent and may stand in any order; a kind may appear in several places and is
// still counted together. A row with nullptr fails on any finding at all, so a new correct
// sentence must be free of faults of every kind and not just of its own. Near pairs are deliberate
// work for the rules: "The principle of the college retired last year." is a fault, while "The
// principle of the school is equality." is not, though both begin alike and only what follows
// tells them apart.
const Row kRows[] = {
    // "it's" before a noun and a word of time; "its" where a verb or a
    // complement follows; "there" before a possessed noun's phrase.
    {"sound alike", "The council will publish it's report next year.",
     "The council will publish its report next year."},
    {"sound alike", "We must renew it's license today.", "We must renew its license today."},
    {"sound alike", "Its snowing again in the hills.", "It's snowing again in the hills."},
    {"sound alike", "Its not my fault.", "It's not my fault."},
    {"sound alike", "Its a long way to the station.", "It's a long way to the station."},
    {"sound alike", "I think its going to rain.", "I think it's going to rain."},
    {"sound alike", "Its getting late.", "It's getting late."},
    {"sound alike", "Its training program ended in May.", nullptr},
    {"sound alike", "Its owner is away.", nullptr},
    {"sound alike", "The firm and its staff agreed.", nullptr},
    {"sound alike", "Its opening hours are short.", nullptr},
    {"sound alike", "He said it's cold today.", nullptr},
    {"sound alike", "The Lions won there last two matches.",
     "The Lions won their last two matches."},
    {"sound alike", "The visitors lost there first game.", "The visitors lost their first game."},
    {"sound alike", "The children cleaned there own rooms.",
     "The children cleaned their own rooms."},
    {"sound alike", "They sold there old car.", "They sold their old car."},
    {"sound alike", "We stayed there last week.", nullptr},
    {"sound alike", "They played there last season.", nullptr},
    {"sound alike", "He left there last month.", nullptr},
    {"sound alike", "They lived there two years.", nullptr},
    // "principle" for the head of a school.
    {"sound alike", "The principle of the college retired last year.",
     "The principal of the college retired last year."},
    {"sound alike", "Our principle announced the results.", "Our principal announced the results."},
    {"sound alike", "The principle thanked the parents.", "The principal thanked the parents."},
    {"sound alike", "The principle of our academy spoke first.",
     "The principal of our academy spoke first."},
    {"sound alike", "The principle of fairness applies here.", nullptr},
    {"sound alike", "The principle gave rise to a new law.", nullptr},
    {"sound alike", "The principle of the school is equality.", nullptr},
    // A noun written for its verb, or the verb for its noun.
    {"noun and verb", "I would advice you to back up the files first.",
     "I would advise you to back up the files first."},
    {"noun and verb", "She gave me some good advise about the contract.",
     "She gave me some good advice about the contract."},
    {"noun and verb", "Please advice the customer of the delay.",
     "Please advise the customer of the delay."},
    {"noun and verb", "Take a deep breathe and count to ten.",
     "Take a deep breath and count to ten."},
    {"noun and verb", "The room was so smoky that I could not breath.",
     "The room was so smoky that I could not breathe."},
    {"noun and verb", "The new policy will effect everyone in the office.",
     "The new policy will affect everyone in the office."},
    {"noun and verb", "The cold weather had a bad affect on the crops.",
     "The cold weather had a bad effect on the crops."},
    {"noun and verb", "My advice is to wait a week.", nullptr},
    {"noun and verb", "We advise all users to update.", nullptr},
    {"noun and verb", "The doctor advised rest.", nullptr},
    {"noun and verb", "Advice from experts is free.", nullptr},
    {"noun and verb", "Her breath smelled of coffee.", nullptr},
    {"noun and verb", "Breathe slowly through your nose.", nullptr},
    {"noun and verb", "Out of breath, he sat down.", nullptr},
    {"noun and verb", "The effect was immediate.", nullptr},
    {"noun and verb", "The drug affects the heart.", nullptr},
    {"noun and verb", "The new rules take effect in May.", nullptr},
    {"noun and verb", "We hope to effect a change in policy.", nullptr},
    {"noun and verb", "This will not affect your order.", nullptr},
    {"noun and verb", "Can you advice me on the best route?",
     "Can you advise me on the best route?"},
    {"noun and verb", "Thanks for the advise, it helped a lot.",
     "Thanks for the advice, it helped a lot."},
    {"noun and verb", "The noise did not effect my sleep.", "The noise did not affect my sleep."},
    {"noun and verb", "The side affects were mild.", "The side effects were mild."},
    {"noun and verb", "She held her breathe under water.", "She held her breath under water."},
    {"noun and verb", "The lawyer advised us to wait.", nullptr},
    {"noun and verb", "Good advice is rare.", nullptr},
    {"noun and verb", "Take a breath before you answer.", nullptr},
    {"noun and verb", "The change will take effect tomorrow.", nullptr},
    {"noun and verb", "How does this affect the schedule?", nullptr},
    {"noun and verb", "We will advice all customers by email.",
     "We will advise all customers by email."},
    {"noun and verb", "His advise was to restart the router.",
     "His advice was to restart the router."},
    {"noun and verb", "The update should not effect your settings.",
     "The update should not affect your settings."},
    {"noun and verb", "Rising costs had a negative affect on sales.",
     "Rising costs had a negative effect on sales."},
    {"noun and verb", "Remember to breath slowly.", "Remember to breathe slowly."},
    {"noun and verb", "Our engineers advise customers on energy use.", nullptr},
    {"noun and verb", "The advice in this guide applies to all models.", nullptr},
    {"noun and verb", "The new tax will affect small firms.", nullptr},
    {"noun and verb", "Breathe in, then breathe out.", nullptr},
    {"noun and verb", "I was out of breath after the climb.", nullptr},
    {"noun and verb", "Could you advice us which cable to use?",
     "Could you advise us which cable to use?"},
    {"noun and verb", "Any advise on this topic is welcome.",
     "Any advice on this topic is welcome."},
    {"noun and verb", "Heat can effect the battery life.", "Heat can affect the battery life."},
    {"noun and verb", "The medicine had no affect.", "The medicine had no effect."},
    {"noun and verb", "The manual advises users to charge the battery fully.", nullptr},
    {"noun and verb", "For advice, contact your dealer.", nullptr},
    {"noun and verb", "High temperatures affect battery life.", nullptr},
    {"noun and verb", "The effect of heat on batteries is well known.", nullptr},
    {"noun and verb", "Take a deep breath.", nullptr},
    {"noun and verb", "Patients who cannot breathe unaided need help.", nullptr},

    // Words that sound alike.
    {"sound alike", "I would rather walk then drive.", "I would rather walk than drive."},
    {"sound alike", "The dog chased it's tail.", "The dog chased its tail."},
    {"sound alike", "Your going to love this.", "You're going to love this."},
    {"sound alike", "Thank you for you're help.", "Thank you for your help."},
    {"sound alike", "They're house is on the hill.", "Their house is on the hill."},
    {"sound alike", "Whose going to drive?", "Who's going to drive?"},
    {"sound alike", "Who's bag is this?", "Whose bag is this?"},
    {"sound alike", "I cannot except this offer.", "I cannot accept this offer."},
    {"sound alike", "Everyone accept Tom was there.", "Everyone except Tom was there."},
    {"sound alike", "The principle reason is cost.", "The principal reason is cost."},
    {"sound alike", "I agree in principal.", "I agree in principle."},
    {"sound alike", "He paid me a nice complement.", "He paid me a nice compliment."},
    {"sound alike", "The wine is a perfect compliment to the meal.",
     "The wine is a perfect complement to the meal."},
    {"sound alike", "The meeting ran longer than planned.", nullptr},
    {"sound alike", "Add the salt, then stir.", nullptr},
    {"sound alike", "Back then, we used paper.", nullptr},
    {"sound alike", "It's raining again.", nullptr},
    {"sound alike", "The cat licked its paws.", nullptr},
    {"sound alike", "Your order has shipped.", nullptr},
    {"sound alike", "Your right to vote is protected.", nullptr},
    {"sound alike", "You're welcome to join us.", nullptr},
    {"sound alike", "Their plan worked.", nullptr},
    {"sound alike", "There is a key under the mat.", nullptr},
    {"sound alike", "They're waiting outside.", nullptr},
    {"sound alike", "Whose coat is this?", nullptr},
    {"sound alike", "Who's there?", nullptr},
    {"sound alike", "The man whose car was towed called us.", nullptr},
    {"sound alike", "We accept all major cards.", nullptr},
    {"sound alike", "Everyone except Tom was there.", nullptr},
    {"sound alike", "The principal of the school spoke.", nullptr},
    {"sound alike", "The principle of fairness matters.", nullptr},
    {"sound alike", "The principle still holds.", nullptr},
    {"sound alike", "The new principle applies to all staff.", nullptr},
    {"sound alike", "She thanked him for the compliment.", nullptr},
    {"sound alike", "The two colours complement each other.", nullptr},
    {"sound alike", "A full complement of staff was on duty.", nullptr},
    {"sound alike", "He is taller then his brother.", "He is taller than his brother."},
    {"sound alike", "The company lost it's biggest client.",
     "The company lost its biggest client."},
    {"sound alike", "I think your right about that.", "I think you're right about that."},
    {"sound alike", "We visited they're new office.", "We visited their new office."},
    {"sound alike", "Who's turn is it to cook?", "Whose turn is it to cook?"},
    {"sound alike", "Please except my apologies.", "Please accept my apologies."},
    {"sound alike", "The school principle gave a speech.", "The school principal gave a speech."},
    {"sound alike", "It's later than you think.", nullptr},
    {"sound alike", "First read the manual, then start the machine.", nullptr},
    {"sound alike", "The company raised its prices.", nullptr},
    {"sound alike", "Its colour faded over time.", nullptr},
    {"sound alike", "You're right about that.", nullptr},
    {"sound alike", "Your team did well.", nullptr},
    {"sound alike", "They're not coming.", nullptr},
    {"sound alike", "There are three of them.", nullptr},
    {"sound alike", "Whose turn is it?", nullptr},
    {"sound alike", "Who's coming to dinner?", nullptr},
    {"sound alike", "I accept your apology.", nullptr},
    {"sound alike", "Nobody except Anna knew.", nullptr},
    {"sound alike", "The principal investigator signed the form.", nullptr},
    {"sound alike", "It's a matter of principle.", nullptr},
    {"sound alike", "The scarf is a nice complement to the coat.", nullptr},
    {"sound alike", "She paid him a compliment on his tie.", nullptr},
    {"sound alike", "The jury has reached its verdict.", nullptr},
    {"sound alike", "She is smarter then she looks.", "She is smarter than she looks."},
    {"sound alike", "The printer lost it's connection.", "The printer lost its connection."},
    {"sound alike", "Your welcome to stay for dinner.", "You're welcome to stay for dinner."},
    {"sound alike", "Their coming over after work.", "They're coming over after work."},
    {"sound alike", "Whose ready for lunch?", "Who's ready for lunch?"},
    {"sound alike", "We except credit cards and cash.", "We accept credit cards and cash."},
    {"sound alike", "The principle cause of the fire was a faulty cable.",
     "The principal cause of the fire was a faulty cable."},
    {"sound alike", "This model is faster than the last one.", nullptr},
    {"sound alike", "Save the file, then close the window.", nullptr},
    {"sound alike", "The printer lost its connection.", nullptr},
    {"sound alike", "It's been a long week.", nullptr},
    {"sound alike", "You're right, the deadline is Friday.", nullptr},
    {"sound alike", "Please check your settings.", nullptr},
    {"sound alike", "Their office is on the third floor.", nullptr},
    {"sound alike", "There are two ways to do this.", nullptr},
    {"sound alike", "They're ready when you are.", nullptr},
    {"sound alike", "Who's responsible for the backup?", nullptr},
    {"sound alike", "Whose laptop is this?", nullptr},
    {"sound alike", "The user whose account expired called.", nullptr},
    {"sound alike", "We accept returns within 30 days.", nullptr},
    {"sound alike", "All models except the X2 support this feature.", nullptr},
    {"sound alike", "Honesty is a principle I believe in.", nullptr},
    {"sound alike", "The principal amount is due in May.", nullptr},
    {"sound alike", "The sauce complements the fish.", nullptr},
    {"sound alike", "He complimented her on her speech.", nullptr},
    {"sound alike", "The new model is cheaper then the old one.",
     "The new model is cheaper than the old one."},
    {"sound alike", "Each tool has it's own case.", "Each tool has its own case."},
    {"sound alike", "Let me know if your coming.", "Let me know if you're coming."},
    {"sound alike", "The kids left they're bikes outside.", "The kids left their bikes outside."},
    {"sound alike", "I don't know who's pen this is.", "I don't know whose pen this is."},
    {"sound alike", "He refused to except the award.", "He refused to accept the award."},
    {"sound alike", "The company's principle office is in Osaka.",
     "The company's principal office is in Osaka."},
    {"sound alike", "The new model costs more than the old one.", nullptr},
    {"sound alike", "Unplug the device, then remove the cover.", nullptr},
    {"sound alike", "Each tool has its own case.", nullptr},
    {"sound alike", "It's easy to replace the filter.", nullptr},
    {"sound alike", "Let me know if you're coming.", nullptr},
    {"sound alike", "Please enter your password.", nullptr},
    {"sound alike", "The kids left their bikes outside.", nullptr},
    {"sound alike", "There is a problem with the server.", nullptr},
    {"sound alike", "They're working on a fix.", nullptr},
    {"sound alike", "I don't know whose pen this is.", nullptr},
    {"sound alike", "Who's on call tonight?", nullptr},
    {"sound alike", "He refused to accept the award.", nullptr},
    {"sound alike", "The shop is open every day except Sunday.", nullptr},
    {"sound alike", "The company's principal office is in Osaka.", nullptr},
    {"sound alike", "The same principle applies to all devices.", nullptr},
    {"sound alike", "The two methods complement each other well.", nullptr},
    {"sound alike", "Thank you for the kind compliment.", nullptr},
    {"sound alike", "They said it's fine.", nullptr},
    {"sound alike", "I noticed they're late again.", nullptr},
    {"sound alike", "We found it's faster to walk.", nullptr},

    // Near spellings that are both words.
    {"near spelling", "If we loose the match, we are out.", "If we lose the match, we are out."},
    {"near spelling", "He has lead the project since May.", "He has led the project since May."},
    {"near spelling", "The team was lead by an expert.", "The team was led by an expert."},
    {"near spelling", "Lead pipes are dangerous.", nullptr},
    {"near spelling", "She will lead the team.", nullptr},
    {"near spelling", "He led the team to victory.", nullptr},
    {"near spelling", "The lead singer left.", nullptr},
    {"near spelling", "This road leads to town.", nullptr},
    {"near spelling", "The knot came loose.", nullptr},
    {"near spelling", "Do not lose heart.", nullptr},
    {"near spelling", "The old pipe is lead.", nullptr},
    {"near spelling", "She lead the meeting yesterday.", "She led the meeting yesterday."},
    {"near spelling", "Keep the dog on a leash so it doesn't get lose.",
     "Keep the dog on a leash so it doesn't get loose."},
    {"near spelling", "The pencil lead broke.", nullptr},
    {"near spelling", "The trail leads to a lake.", nullptr},
    {"near spelling", "If you loose the receipt, we cannot refund you.",
     "If you lose the receipt, we cannot refund you."},
    {"near spelling", "The expedition was lead by a local guide.",
     "The expedition was led by a local guide."},
    {"near spelling", "Do not lose the receipt.", nullptr},
    {"near spelling", "The handle is loose.", nullptr},
    {"near spelling", "The guide led the group to the summit.", nullptr},
    {"near spelling", "Copper and lead are metals.", nullptr},
    {"near spelling", "Don't let the rope get lose.", "Don't let the rope get loose."},
    {"near spelling", "The pipes have been lead through the wall.",
     "The pipes have been led through the wall."},
    {"near spelling", "Tighten any loose screws.", nullptr},
    {"near spelling", "You could lose data if the power fails.", nullptr},
    {"near spelling", "The pipes were led through the wall.", nullptr},
    {"near spelling", "Lead is toxic.", nullptr},
    {"near spelling", "She will lead the next session.", nullptr},

    // The case of a pronoun after a preposition and in a joined subject.
    {"pronoun case", "This is between you and I.", "This is between you and me."},
    {"pronoun case", "The manager gave the tickets to Anna and I.",
     "The manager gave the tickets to Anna and me."},
    {"pronoun case", "They invited my wife and I to dinner.",
     "They invited my wife and me to dinner."},
    {"pronoun case", "Me and him went to the market.", "He and I went to the market."},
    {"pronoun case", "Him and his brother went home.", "He and his brother went home."},
    {"pronoun case", "Sarah and me went to the concert.", "Sarah and I went to the concert."},
    {"pronoun case", "You and I should talk.", nullptr},
    {"pronoun case", "Anna and I went to the market.", nullptr},
    {"pronoun case", "The gift was from her and me.", nullptr},
    {"pronoun case", "He and his brother went home.", nullptr},
    {"pronoun case", "It is between you and me.", nullptr},
    {"pronoun case", "They invited my wife and me to dinner.", nullptr},
    {"pronoun case", "My wife and I were invited.", nullptr},
    {"pronoun case", "Send it to me and him.", nullptr},
    {"pronoun case", "When Tom and I arrived, the hall was empty.", nullptr},
    {"pronoun case", "The letter was addressed to my husband and I.",
     "The letter was addressed to my husband and me."},
    {"pronoun case", "Her and I have known each other for years.",
     "She and I have known each other for years."},
    {"pronoun case", "Him and me are going fishing.", "He and I are going fishing."},
    {"pronoun case", "Just between you and I, the food was cold.",
     "Just between you and me, the food was cold."},
    {"pronoun case", "The tickets are for you and me.", nullptr},
    {"pronoun case", "She and I have known each other for years.", nullptr},
    {"pronoun case", "Between us, the food was cold.", nullptr},
    {"pronoun case", "Please send the report to Maria or I.",
     "Please send the report to Maria or me."},
    {"pronoun case", "My brother and me fixed the fence.", "My brother and I fixed the fence."},
    {"pronoun case", "The teacher gave him and I a warning.",
     "The teacher gave him and me a warning."},
    {"pronoun case", "Please send the report to Maria or me.", nullptr},
    {"pronoun case", "My brother and I fixed the fence.", nullptr},
    {"pronoun case", "He spoke to her and me.", nullptr},
    {"pronoun case", "This stays between him and I.", "This stays between him and me."},
    {"pronoun case", "Them and their friends went out.", "They and their friends went out."},
    {"pronoun case", "The boss thanked Ken and I for our work.",
     "The boss thanked Ken and me for our work."},
    {"pronoun case", "This stays between him and me.", nullptr},
    {"pronoun case", "They and their friends went out.", nullptr},
    {"pronoun case", "He and I agreed.", nullptr},

    // Verbs of placing and of lying, sitting and rising.
    {"place and lie", "I need to lay down for a while.", "I need to lie down for a while."},
    {"place and lie", "He laid in bed until noon.", "He lay in bed until noon."},
    {"place and lie", "Lie the book on the table.", "Lay the book on the table."},
    {"place and lie", "The price of oil raised sharply.", "The price of oil rose sharply."},
    {"place and lie", "Prices will raise next year.", "Prices will rise next year."},
    {"place and lie", "Please rise your hand.", "Please raise your hand."},
    {"place and lie", "Come in and set down.", "Come in and sit down."},
    {"place and lie", "Sit the vase on the shelf.", "Set the vase on the shelf."},
    {"place and lie", "I lay down after lunch yesterday.", nullptr},
    {"place and lie", "Lay the book on the table.", nullptr},
    {"place and lie", "The hens laid six eggs.", nullptr},
    {"place and lie", "Lie down and rest.", nullptr},
    {"place and lie", "The cables were laid under the floor.", nullptr},
    {"place and lie", "He laid down the rules.", nullptr},
    {"place and lie", "The town lies on the river.", nullptr},
    {"place and lie", "The book is lying on the table.", nullptr},
    {"place and lie", "The sun rises at six.", nullptr},
    {"place and lie", "Prices rose sharply.", nullptr},
    {"place and lie", "She raised her hand.", nullptr},
    {"place and lie", "The issue was raised at the meeting.", nullptr},
    {"place and lie", "Set the vase on the shelf.", nullptr},
    {"place and lie", "Please sit down.", nullptr},
    {"place and lie", "The sun set behind the hills.", nullptr},
    {"place and lie", "The dog likes to lay in the sun.", "The dog likes to lie in the sun."},
    {"place and lie", "She was laying on the beach all afternoon.",
     "She was lying on the beach all afternoon."},
    {"place and lie", "The river raised after the storm.", "The river rose after the storm."},
    {"place and lie", "Unemployment has raised by two percent.",
     "Unemployment has risen by two percent."},
    {"place and lie", "The dog lay in the sun all day.", nullptr},
    {"place and lie", "She laid the baby in the crib.", nullptr},
    {"place and lie", "The river rose after the storm.", nullptr},
    {"place and lie", "They raised the flag at dawn.", nullptr},
    {"place and lie", "She sat the exam last June.", nullptr},
    {"place and lie", "Let the paint dry and then lay the tiles.", nullptr},
    {"place and lie", "Go and lay down if you feel tired.", "Go and lie down if you feel tired."},
    {"place and lie", "The cat has laid on the sofa all day.",
     "The cat has lain on the sofa all day."},
    {"place and lie", "Interest rates raised last month.", "Interest rates rose last month."},
    {"place and lie", "Lie on your back and relax.", nullptr},
    {"place and lie", "The cat has lain on the sofa all day.", nullptr},
    {"place and lie", "Lay the tiles in rows.", nullptr},
    {"place and lie", "The sun rose at six.", nullptr},
    {"place and lie", "They raised the price twice.", nullptr},
    {"place and lie", "Raise your hand if you agree.", nullptr},
    {"place and lie", "I usually lay on the couch after work.",
     "I usually lie on the couch after work."},
    {"place and lie", "You should lay down and rest.", "You should lie down and rest."},
    {"place and lie", "The water level raised overnight.", "The water level rose overnight."},
    {"place and lie", "Please sit the box on the floor.", "Please set the box on the floor."},
    {"place and lie", "I usually lie on the couch after work.", nullptr},
    {"place and lie", "You should lie down and rest.", nullptr},
    {"place and lie", "The hen laid an egg.", nullptr},
    {"place and lie", "Lay the cable along the wall.", nullptr},
    {"place and lie", "The water level rose overnight.", nullptr},
    {"place and lie", "Costs have risen sharply.", nullptr},
    {"place and lie", "Please set the box on the floor.", nullptr},
    {"place and lie", "Sit down, please.", nullptr},
    {"place and lie", "The sun sets at seven.", nullptr},

    // Words of amount with counted nouns, and of number with mass nouns.
    {"counted nouns", "A large amount of people came.", "A large number of people came."},
    {"counted nouns", "We received a huge amount of complaints.",
     "We received a huge number of complaints."},
    {"counted nouns", "There are too much errors in this file.",
     "There are too many errors in this file."},
    {"counted nouns", "How much apples do you need?", "How many apples do you need?"},
    {"counted nouns", "We have fewer time than we thought.", "We have less time than we thought."},
    {"counted nouns", "There is too many information here.", "There is too much information here."},
    {"counted nouns", "The amount of water is small.", nullptr},
    {"counted nouns", "A large number of people came.", nullptr},
    {"counted nouns", "There is too much sugar in this.", nullptr},
    {"counted nouns", "There are too many errors.", nullptr},
    {"counted nouns", "Fewer people came this year.", nullptr},
    {"counted nouns", "We have less time than we thought.", nullptr},
    {"counted nouns", "Less than ten people came.", nullptr},
    {"counted nouns", "How much money do you need?", nullptr},
    {"counted nouns", "How much does the repair cost?", nullptr},
    {"counted nouns", "The bar ignores the many progress calls of a worker.", nullptr},
    {"counted nouns", "How many apples do you need?", nullptr},
    {"counted nouns", "The amount of funds available is limited.", nullptr},
    {"counted nouns", "Much more data is needed.", nullptr},
    {"counted nouns", "It costs much less than before.", nullptr},
    {"counted nouns", "There were a large amount of mistakes in the report.",
     "There were a large number of mistakes in the report."},
    {"counted nouns", "I don't have much friends here.", "I don't have many friends here."},
    {"counted nouns", "We need less meetings and more action.",
     "We need fewer meetings and more action."},
    {"counted nouns", "The amount of sugar matters.", nullptr},
    {"counted nouns", "I don't have many friends here.", nullptr},
    {"counted nouns", "There is much work to do.", nullptr},
    {"counted nouns", "Much of the work is done.", nullptr},
    {"counted nouns", "Fewer than ten people applied.", nullptr},
    {"counted nouns", "We had less visitors this year.", "We had fewer visitors this year."},
    {"counted nouns", "The amount of users has doubled.", "The number of users has doubled."},
    {"counted nouns", "How many money do you have?", "How much money do you have?"},
    {"counted nouns", "We had fewer visitors this year.", nullptr},
    {"counted nouns", "The amount of data grows every day.", nullptr},
    {"counted nouns", "Less water is needed in winter.", nullptr},
    {"counted nouns", "There was a huge amount of cars on the road.",
     "There was a huge number of cars on the road."},
    {"counted nouns", "We don't have much options left.", "We don't have many options left."},
    {"counted nouns", "There are fewer furniture in this room.",
     "There are less furniture in this room."},
    {"counted nouns", "There was a huge number of cars on the road.", nullptr},
    {"counted nouns", "We don't have many options left.", nullptr},
    {"counted nouns", "There is less furniture in this room.", nullptr},
    {"counted nouns", "Fewer errors were reported.", nullptr},

    // Agreement after either and neither.
    {"either and neither", "Neither of them are ready.", "Neither of them is ready."},
    {"either and neither", "Either of the two plans are fine.", "Either of the two plans is fine."},
    {"either and neither", "Neither answer are correct.", "Neither answer is correct."},
    {"either and neither", "Neither of us have a car.", "Neither of us has a car."},
    {"either and neither", "Neither of them is ready.", nullptr},
    {"either and neither", "Either of the two plans is fine.", nullptr},
    {"either and neither", "Neither answer is correct.", nullptr},
    {"either and neither", "Neither of us has a car.", nullptr},
    {"either and neither", "Neither the manager nor the clerks were there.", nullptr},
    {"either and neither", "Either way, we are late.", nullptr},
    {"either and neither", "They are neither cheap nor fast.", nullptr},
    {"either and neither", "Either of these options are acceptable.",
     "Either of these options is acceptable."},
    {"either and neither", "Neither of my parents speak French.",
     "Neither of my parents speaks French."},
    {"either and neither", "Neither option is perfect.", nullptr},
    {"either and neither", "Either of these options is acceptable.", nullptr},
    {"either and neither", "Neither of the drivers were injured.",
     "Neither of the drivers was injured."},
    {"either and neither", "Either of you are welcome to apply.",
     "Either of you is welcome to apply."},
    {"either and neither", "Neither of the drivers was injured.", nullptr},
    {"either and neither", "Either of you is welcome to apply.", nullptr},
    {"either and neither", "Neither of the reports mention the cost.",
     "Neither of the reports mentions the cost."},
    {"either and neither", "Either candidate are fine with me.",
     "Either candidate is fine with me."},
    {"either and neither", "Neither of the reports mentions the cost.", nullptr},
    {"either and neither", "Either candidate is fine with me.", nullptr},

    // A possessive written for a plural.
    {"possessive for plural", "The apple's are ripe.", "The apples are ripe."},
    {"possessive for plural", "We sold three car's last week.", "We sold three cars last week."},
    {"possessive for plural", "These file's were deleted.", "These files were deleted."},
    {"possessive for plural", "All the window's were open.", "All the windows were open."},
    {"possessive for plural", "The apple's skin is thin.", nullptr},
    {"possessive for plural", "The car's engine failed.", nullptr},
    {"possessive for plural", "The store's been closed since May.", nullptr},
    {"possessive for plural", "My sister's friends are here.", nullptr},
    {"possessive for plural", "The children's toys were everywhere.", nullptr},
    {"possessive for plural", "We met at the dentist's.", nullptr},
    {"possessive for plural", "Two of the company's trucks are new.", nullptr},
    {"possessive for plural", "The tomato's were fresh from the garden.",
     "The tomatoes were fresh from the garden."},
    {"possessive for plural", "We bought two new computer's for the office.",
     "We bought two new computers for the office."},
    {"possessive for plural", "The tomato's skin split.", nullptr},
    {"possessive for plural", "The computer's fan is loud.", nullptr},
    {"possessive for plural", "The contract's were signed on Monday.",
     "The contracts were signed on Monday."},
    {"possessive for plural", "I have three sister's and a brother.",
     "I have three sisters and a brother."},
    {"possessive for plural", "Several customer's complained about the noise.",
     "Several customers complained about the noise."},
    {"possessive for plural", "The contract's terms were clear.", nullptr},
    {"possessive for plural", "My parents' house is old.", nullptr},
    {"possessive for plural", "The price's are listed below.", "The prices are listed below."},
    {"possessive for plural", "Both team's played well.", "Both teams played well."},
    {"possessive for plural", "The prices are listed below.", nullptr},
    {"possessive for plural", "The price's effect on sales was small.", nullptr},
    {"possessive for plural", "Both teams played well.", nullptr},
    {"possessive for plural", "The team's coach resigned.", nullptr},

    // Words that are no English words but no faults either.
    {"formulas, names and codes", "Water is H2O and carbon dioxide is CO2.", nullptr},
    {"formulas, names and codes", "Dissolve 5 g of NaCl in the water.", nullptr},
    {"formulas, names and codes", "Glucose, C6H12O6, is a simple sugar.", nullptr},
    {"formulas, names and codes", "Rust is mostly Fe2O3.", nullptr},
    {"formulas, names and codes", "The reaction releases CO2 and H2O.", nullptr},
    {"formulas, names and codes", "Siobhan Dalgaard reviewed the file.", nullptr},
    {"formulas, names and codes", "Our new manager is named Oluwaseun.", nullptr},
    {"formulas, names and codes", "Dr. Nkechi Okafor will speak next.", nullptr},
    {"formulas, names and codes", "Ms. Thandiwe signed the form.", nullptr},
    {"formulas, names and codes", "A boy called Eoghan won the prize.", nullptr},
    {"formulas, names and codes", "Please ask Ngozi about the invoice.", nullptr},
    {"formulas, names and codes", "The pump delivers 40 L/min at 3 bar.", nullptr},
    {"formulas, names and codes", "Set the timeout to 30 ms.", nullptr},
    {"formulas, names and codes", "Enter the code AB-1234 in the box.", nullptr},
    {"formulas, names and codes", "The board draws 2.5 mA at 3.3 V.", nullptr},
    {"formulas, names and codes", "An NaCl solution conducts electricity.", nullptr},
    {"formulas, names and codes", "A H2 tank must be kept cool.", nullptr},
    {"formulas, names and codes", "An H2O molecule is polar.", nullptr},
    {"formulas, names and codes", "CaCO3 decomposes into CaO and CO2 when heated.", nullptr},
    {"formulas, names and codes", "Oluwaseun reviewed the file.", nullptr},
    {"formulas, names and codes", "Xiomara will call you tomorrow.", nullptr},
    {"formulas, names and codes", "Aoife and Niamh wrote the report.", nullptr},
    {"formulas, names and codes", "Oluwaseun Adeyemi joined the team in May.", nullptr},
    {"formulas, names and codes", "Ngozi's report is on the desk.", nullptr},
    // A noun's plural written for its verb's -s form after a subject.
    {"noun and verb", "The delay effects every passenger.", "The delay affects every passenger."},
    {"noun and verb", "This effects the whole team.", "This affects the whole team."},
    {"noun and verb", "The policy effects all staff.", "The policy affects all staff."},
    {"noun and verb", "The noise effects my sleep.", "The noise affects my sleep."},
    {"noun and verb", "The traffic effects our commute.", "The traffic affects our commute."},
    {"noun and verb", "The music effects the whole mood.", "The music affects the whole mood."},
    {"noun and verb", "The sound effects were loud.", nullptr},
    {"noun and verb", "It effects a cure in most cases.", nullptr},
    {"noun and verb", "The side effects the drug causes are mild.", nullptr},
    {"noun and verb", "The effects of the storm lasted for days.", nullptr},
    // A reflexive joined to another object or subject; an object pronoun
    // that starts a joined subject before a verb in the present.
    {"pronoun case", "Send the report to Anna and myself.", "Send the report to Anna and me."},
    {"pronoun case", "The award went to my wife and myself.", "The award went to my wife and me."},
    {"pronoun case", "Please call Ken or myself with questions.",
     "Please call Ken or me with questions."},
    {"pronoun case", "Myself and Tom will handle it.", "Tom and I will handle it."},
    {"pronoun case", "Him and his sister run the bakery.", "He and his sister run the bakery."},
    {"pronoun case", "Her and her friends play chess.", "She and her friends play chess."},
    {"pronoun case", "Them and their dog live nearby.", "They and their dog live nearby."},
    {"pronoun case", "I did it myself.", nullptr},
    {"pronoun case", "She talked to herself and smiled.", nullptr},
    {"pronoun case", "He and his brother own the store.", nullptr},
    {"pronoun case", "Tell him and his brother to come.", nullptr},
    // Words with 's joined or after an adjective, with no owner before them.
    {"possessive for plural", "We bought ripe banana's and orange's.",
     "We bought ripe bananas and orange's."},
    {"possessive for plural", "The market has cheap tomato's.", "The market has cheap tomatoes."},
    {"possessive for plural", "She collects old coin's and stamp's.",
     "She collects old coin's and stamps."},
    {"possessive for plural", "The teacher's and the student's views differ.", nullptr},
    {"possessive for plural", "The house is my father's and uncle's.", nullptr},
    {"possessive for plural", "The book is the teacher's.", nullptr},
    {"possessive for plural", "The red car's engine is loud.", nullptr},
    {"possessive for plural", "We ate at Tom's and Jerry's.", nullptr},
    // An abbreviation read letter by letter is no formula.
    {"formulas, names and codes", "She had a MRI scan.", "She had an MRI scan."},
    {"formulas, names and codes", "He was a FBI agent.", "He was an FBI agent."},
    {"formulas, names and codes", "Nkosana will present the results.", nullptr},
    {"formulas, names and codes", "Dissolve the KMnO4 crystals in H2O.", nullptr},
    {"formulas, names and codes", "The engine produces 150 kW at 5500 rpm.", nullptr},
    {"formulas, names and codes", "Part number ZX-900B fits both models.", nullptr},
    {"formulas, names and codes", "Emeka's car is in the garage.", nullptr},
    {"formulas, names and codes", "Nadia Kovalenko leads the support team.", nullptr},
    {"formulas, names and codes", "Ask Kwabena for the key.", nullptr},
    {"formulas, names and codes", "The solution contains 0.1 M HCl.", nullptr},
    {"formulas, names and codes", "Store H2O2 away from light.", nullptr},
    {"formulas, names and codes", "The fuse is rated 10 A at 250 V AC.", nullptr},
    {"formulas, names and codes", "Error E-402 means the tray is empty.", nullptr},
    {"formulas, names and codes", "Mr. Abernathy-Quist signed the lease.", nullptr},
    {"formulas, names and codes", "Dilute the H2SO4 slowly.", nullptr},
    {"formulas, names and codes", "The sensor reads 4 to 20 mA.", nullptr},
    {"formulas, names and codes", "Firmware v2.3.1 fixes the bug.", nullptr},
    {"formulas, names and codes", "Use an M6 bolt.", nullptr},
    {"formulas, names and codes", "Ikechukwu and Oona joined the team.", nullptr},
    {"formulas, names and codes", "The meeting with Thandeka went well.", nullptr},
    // Code in technical text: a formula, a command and identifiers.
    {"formulas, names and codes", "Compute F = ma^2 for each step.", nullptr},
    {"formulas, names and codes", "Run make install after ./configure finishes.", nullptr},
    {"formulas, names and codes", "Run npm install before the build.", nullptr},
    {"formulas, names and codes", "The function returns NULL if calloc fails.", nullptr},
    {"formulas, names and codes", "The kubeadm command joins a node.", nullptr},
    {"formulas, names and codes", "Call strtok() on each line.", nullptr},
    {"formulas, names and codes", "Include stdlib.h before the other headers.", nullptr},
    {"formulas, names and codes", "Set x_max to 10 and y_min to 0.", nullptr},
};

// Holds one checker session for the length of a test. GoogleTest builds a new fixture object for
// each test, so init_ and user_ start fresh every time, but within a test all sentences go through
// the same session. The tests reach the checker only through Check, which turns its findings into
// plain strings, and differ in how they judge those strings.
class GramchkConfusion : public ::testing::Test {
  protected:
    // The session is opened once per test and not once per sentence, so the hundreds of rows in
    // the table share one opening. The price is that a row is checked in whatever state the rows
    // before it left in user_.
    void SetUp() override {
        // Replaces the whole list, so the session works with this one file and the profile named
        // next.
        init_.files = {kSys + "gen3mjpa.dat"};
        init_.profilePath = kSys + "genpfjpa.dat";
        // A fatal failure here makes GoogleTest skip the test's body, so no sentence is checked in
        // a session that did not open. TearDown runs even then, which means Gterm may be called
        // after a Ginit that did not return kGcOk.
        ASSERT_EQ(Ginit(1, init_, user_), kGcOk);
    }
    // Ends the session with the same user_ that Ginit received, before GoogleTest destroys the
    // fixture's members. Nothing a test keeps depends on the session by then, as Check has copied
    // every text into strings. The result is not looked at, so closing cannot fail a test.
    void TearDown() override { Gterm(1, 0, nullptr, user_); }

    // The findings' short names, and the sentence with each proposed
    // correction in place.
    void Check(const std::string& sentence, std::vector<std::string>* findings,
               std::vector<std::string>* results) {
        int consumed = 0;
        // The length includes the terminating null character that c_str() provides: "Use an M6
        // bolt." has 15 characters and is passed with 16. With kGcCheckAll the call is not
        // narrowed to the row's kind, so a correct sentence is tried against everything the
        // checker looks for.
        const int result = GCS(sentence.c_str(), static_cast<int>(sentence.size()) + 1, kGcCheckAll,
                               0, &consumed, user_);
        // Both codes count as a completed check; whether there were findings is read from
        // user_.errors and not from the code. ASSERT needs a function returning void, which is why
        // the answers go out through pointers. On failure it leaves only Check: the caller goes on
        // with empty vectors, so a row with a fault reports a missing correction as well, while a
        // correct row is tallied as not flagged although the test has failed.
        ASSERT_TRUE(result == kGcOk || result == kGcSentenceClean) << result;
        // The list is not cleared here before or after the call. The loop therefore relies on GCS
        // leaving in it just the findings of the sentence last checked; an entry left from the row
        // before would be blamed on this one. The pointers are only read and never released here.
        for (DgcError* error : user_.errors) {
            // The first null entry ends the findings, and whatever stands after it is ignored. If
            // no entry is null, the loop simply ends with the list.
            if (error == nullptr) {
                break;
            }
            // One name is added per finding, even when the finding proposes no correction. The
            // size of findings is thus the number of faults reported, while the size of results is
            // the number of proposals, and the two may differ. Tests that ask whether something
            // was flagged must use findings.
            findings->push_back(error->shortMessage);
            // A finding with three corrections adds three sentences to results, and one without
            // corrections adds none.
            for (const std::string& correction : error->corrections) {
                // Every correction starts from a new copy of the sentence, because the spans count
                // from the original text. Once "Its" at the start has become "It's", all that
                // follows lies one place further on, and a second span applied to the same copy
                // would cut in the wrong place.
                std::string mended = sentence;
                // For "We must renew it's license today." a finding with spanStart 14, spanLength
                // 4 and the correction "its" gives "We must renew its license today." A start past
                // the end of the sentence makes replace throw std::out_of_range, and a negative
                // one does too, since the cast turns it into a huge number. A length that reaches
                // too far is cut off at the end of the sentence without notice.
                mended.replace(static_cast<size_t>(error->spanStart),
                               static_cast<size_t>(error->spanLength), correction);
                // The sentences keep the order of the findings and, within a finding, that of its
                // corrections. The first one is what a failure message quotes.
                results->push_back(mended);
            }
        }
    }

    // A member and not a local of SetUp, so it exists as long as the session that was opened with
    // it.
    DgcInitBlock init_;
    // The one object shared by Ginit, GCS and Gterm: it identifies the session to all three and
    // carries the findings back to Check. Calls to Check must therefore follow one another and
    // cannot overlap.
    DgcUser user_;
};

// Goes through the whole table and judges each row by one of two rules: a row with a correction
// must have that sentence among the proposals, and a row without one must have no findings. The
// checks are EXPECTs, so a failing row does not hide those after it and the summary is printed in
// any case. One run shows every row that a change to the checker has broken.
TEST_F(GramchkConfusion, FindsEachFaultWithItsCorrectionAndLeavesRightUsesAlone) {
    // The score of one kind. A row adds to one half only, to faults and perhaps found, or to
    // correct and perhaps flagged, so found never exceeds faults and flagged never exceeds
    // correct. The zeros matter because an entry comes into being by the first lookup of its kind,
    // with no other setting up.
    struct Tally {
        int faults = 0;
        // Counts rows whose expected sentence was proposed. A fault that was noticed but given
        // another correction is not included.
        int found = 0;
        int correct = 0;
        // Counts rows and not findings: a correct sentence with three findings adds 1.
        int flagged = 0;
    };
    // The key is a std::string so that kinds are compared by their text; with the bare pointers of
    // the rows, equal literals could count as different kinds. The map also sorts them, so the
    // summary comes in alphabetical order, from "counted nouns" to "sound alike", however the
    // table is arranged.
    std::map<std::string, Tally> kinds;
    for (const Row& row : kRows) {
        // Both vectors are made anew for each row because Check only appends. Declared outside the
        // loop, they would carry a finding from a faulty row into the next correct one and fail
        // it.
        std::vector<std::string> findings;
        std::vector<std::string> results;
        Check(row.sentence, &findings, &results);
        // The first row of a kind creates its entry here. The reference stays valid through the
        // iteration, as a std::map does not move its entries when it grows.
        Tally& tally = kinds[row.kind];
        // This case has to be settled first: further down, corrected is compared with std::string
        // values, and such a comparison must not be given a null pointer.
        if (row.corrected == nullptr) {
            ++tally.correct;
            // Kept beside the check below because the check reports single sentences, while the
            // tally is what shows how a kind fares as a whole.
            tally.flagged += findings.empty() ? 0 : 1;
            // front() would be undefined on an empty vector, but GoogleTest evaluates the streamed
            // text only when the expectation fails, and it fails only if there is a finding to
            // name.
            EXPECT_TRUE(findings.empty()) << row.sentence << " (" << findings.front() << ")";
            continue;
        }
        ++tally.faults;
        // Every proposal is tried, not just the first, and it does not matter which finding it
        // came from. The match is exact to the character, capitals and punctuation included: for
        // "Its not my fault." the proposal must give "It's not my fault.", and one beginning with
        // "it's" would not do. Further findings in the same sentence do no harm here, which lets
        // rows with two faults stand in the table.
        const bool mended =
            std::find(results.begin(), results.end(), row.corrected) != results.end();
        tally.found += mended ? 1 : 0;
        // The message tells the ways of failing apart. "0 findings" means the fault was missed; a
        // finding without a proposal means it was seen but no correction offered; a first proposal
        // means that something was offered, but not the expected sentence. The test for an empty
        // list is needed because a missed fault has no first proposal to quote. The parentheses
        // are needed as well, since << binds more tightly than the conditional operator.
        EXPECT_TRUE(mended) << row.sentence << ": " << findings.size() << " findings"
                            << (results.empty() ? "" : ", first proposal: " + results.front());
    }
    // Reached after failed rows too, so the figures also cover a run that went wrong, which is
    // when they are most useful.
    for (const auto& [kind, tally] : kinds) {
        // Information for the reader; no limit is checked here, as every miss has already failed
        // in the loop. A kind with three faults, two of them mended, and four correct sentences
        // left alone prints "found 2 of 3, flagged 0 of 4 correct". When the test passes, the
        // first two figures are equal and the third is 0.
        std::cout << "  " << kind << ": found " << tally.found << " of " << tally.faults
                  << ", flagged " << tally.flagged << " of " << tally.correct << " correct\n";
    }
}

// A capitalised first word no dictionary holds is a name only where a name
// stands and when no word lies a slip away from it.
TEST_F(GramchkConfusion, AMisspeltFirstWordIsNoName) {
    // Each sentence has one misspelt word, at its start and so with a capital: "Recieved", "Teh"
    // and "Becuase". They are the counterpart of table rows such as "Oluwaseun reviewed the
    // file.", where an unknown capitalised first word must be left alone. A change that makes the
    // checker more lenient towards names can satisfy those rows and fail here, so the two need to
    // be run together.
    for (const char* sentence :
         {"Recieved the file yesterday.", "Teh report is ready.", "Becuase it rained, we left."}) {
        std::vector<std::string> findings;
        std::vector<std::string> results;
        // results is filled only because Check asks for it. This test does not look at the
        // proposals, so it holds even if the checker finds the word but suggests a different
        // correction.
        Check(sentence, &findings, &results);
        // Exactly one finding is asked for. None would mean that the misspelt word passed as a
        // name; two would mean that a sound word was flagged beside it or the same word reported
        // twice. Which word the finding concerns is not checked, so every sentence used here must
        // contain no second fault that could stand in for the first.
        EXPECT_EQ(findings.size(), 1u) << sentence;
    }
}

// A misspelt word beside code is still a misspelling: a slip from a word of
// the dictionary, where an identifier lies further from every word.
TEST_F(GramchkConfusion, AMisspeltWordBesideCodeIsFound) {
    // Each sentence puts a slip beside text that is no English: "retuns" with NULL and malloc,
    // "evrey" with kubectl, "teh" with a formula. The table holds close relatives without the
    // slip, such as "The function returns NULL if calloc fails.", which must give no finding.
    // Together they stop the checker from passing a whole sentence merely because there is code in
    // it.
    for (const char* sentence :
         {"The function retuns NULL if malloc fails.", "The kubectl command lists evrey pod.",
          "Compute E = mc^2 for the mass of teh body."}) {
        // Empty for each sentence, as the count below must cover this sentence alone.
        std::vector<std::string> findings;
        std::vector<std::string> results;
        Check(sentence, &findings, &results);
        // The count works in both directions. If the code beside it hid the slip, there would be
        // no finding; if the slip were found but malloc or kubectl flagged as well, there would be
        // two. The sentence is added to the message because the count alone would not say which of
        // the three failed.
        EXPECT_EQ(findings.size(), 1u) << sentence;
    }
}

}  // namespace gramchkconfusion
